#include "engine/nav/NavTurn.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace eng {
namespace {

// A walker whose forward is this close to its way (tangent of the angle, about 0.06°) already
// faces it. Its way is the difference of two float positions a frame apart, whose own angle
// wobbles by a few hundredths of a degree; turning toward each wobble changes nothing one sees.
constexpr float FACING_TOLERANCE = 1e-3f;

// Whether a pure turn about +Y (x and z parts zero, as every turn made here is) already looks
// along the ground direction (x, z). Forward is +Z turned by the yaw: (2wy, w² - y²), up to the
// quaternion's length.
bool Faces(const glm::quat& q, float x, float z) {
    if (q.x != 0.0f || q.z != 0.0f) return false;
    const float forwardX = 2.0f * q.w * q.y;
    const float forwardZ = q.w * q.w - q.y * q.y;
    const float along = x * forwardX + z * forwardZ;
    return along > 0.0f && std::abs(x * forwardZ - z * forwardX) <= FACING_TOLERANCE * along;
}

}  // namespace

void TurnToward(Transform& transform, const glm::vec3& direction, float fraction) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-10f) return;
    const glm::quat current = transform.Rotation();
    if (Faces(current, direction.x, direction.z)) return;
    const glm::quat facing = Transform::FacingGround(direction.x, direction.z);
    transform.SetRotation(glm::slerp(current, facing, std::clamp(fraction, 0.0f, 1.0f)));
}

}  // namespace eng

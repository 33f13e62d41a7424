#pragma once
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"

namespace eng {

namespace nav_detail {

// A walker whose forward is this close to its way (tangent of the angle, about 0.06°) already
// faces it. Its way is the difference of two float positions a frame apart, whose own angle
// wobbles by a few hundredths of a degree; turning toward each wobble changes nothing one sees.
inline constexpr float FACING_TOLERANCE = 1e-3f;

// Whether a pure turn about +Y (x and z parts zero, as every turn made here is) already looks
// along the ground direction (x, z). Forward is +Z turned by the yaw: (2wy, w² - y²), up to the
// quaternion's length.
inline bool Faces(const glm::quat& q, float x, float z) {
    if (q.x != 0.0f || q.z != 0.0f) return false;
    const float forwardX = 2.0f * q.w * q.y;
    const float forwardZ = q.w * q.w - q.y * q.y;
    const float along = x * forwardX + z * forwardZ;
    return along > 0.0f && std::abs(x * forwardZ - z * forwardX) <= FACING_TOLERANCE * along;
}

// The turn from `current`, which does not face `direction` yet.
void TurnFrom(Transform& transform, const glm::quat& current, const glm::vec3& direction, float fraction);

}  // namespace nav_detail

// Turns a transform about the world's up axis toward facing `direction` (its ground part), by
// `fraction` of the way (1 = at once). A direction with no ground part, or one the transform
// already faces to within a few hundredths of a degree, leaves it as it is: walkers going
// straight cost no trigonometry. The tests that leave it are inline, as a walker's every frame
// makes them; the turn itself is not.
inline void TurnToward(Transform& transform, const glm::vec3& direction, float fraction) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-10f) return;
    const glm::quat current = transform.Rotation();
    if (nav_detail::Faces(current, direction.x, direction.z)) return;
    nav_detail::TurnFrom(transform, current, direction, fraction);
}

}  // namespace eng

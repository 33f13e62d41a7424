#include "engine/nav/NavTurn.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace eng {

void TurnToward(Transform& transform, const glm::vec3& direction, float fraction) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-10f) return;
    // Forward is +Z: a yaw of atan2(x, z) about +Y faces the direction.
    const glm::quat facing = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
    transform.SetRotation(glm::slerp(transform.Rotation(), facing, std::clamp(fraction, 0.0f, 1.0f)));
}

}  // namespace eng

#include "engine/nav/NavTurn.h"

#include <algorithm>

namespace eng::nav_detail {

void TurnFrom(Transform& transform, const glm::quat& current, const glm::vec3& direction, float fraction) {
    const glm::quat facing = Transform::FacingGround(direction.x, direction.z);
    transform.SetRotation(glm::slerp(current, facing, std::clamp(fraction, 0.0f, 1.0f)));
}

}  // namespace eng::nav_detail

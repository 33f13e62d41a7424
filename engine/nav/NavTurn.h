#pragma once
#include <glm/vec3.hpp>

namespace eng {

class Transform;

// Turns a transform about the world's up axis toward facing `direction` (its ground part), by
// `fraction` of the way (1 = at once). A direction with no ground part leaves it as it is.
void TurnToward(Transform& transform, const glm::vec3& direction, float fraction);

}  // namespace eng

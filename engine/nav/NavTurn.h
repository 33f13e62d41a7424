#pragma once
#include <glm/vec3.hpp>

namespace eng {

class Transform;

// Turns a transform about the world's up axis toward facing `direction` (its ground part), by
// `fraction` of the way (1 = at once). A direction with no ground part, or one the transform
// already faces to within a few hundredths of a degree, leaves it as it is: walkers going
// straight cost no trigonometry.
void TurnToward(Transform& transform, const glm::vec3& direction, float fraction);

}  // namespace eng

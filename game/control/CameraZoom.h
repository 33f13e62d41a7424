#pragma once
#include <optional>

#include <glm/vec3.hpp>

namespace game {

// The zoom step for a player team of SIZE members: the factor the start offset is scaled by.
// Sizes 9–10, 31–40 and 61–70 have no step of their own (empty): the camera keeps the step it
// had, so a crowd hovering around a boundary does not make the camera pump.
//   ≤ 8: 1 (not even sizeOffset)   11–20: s   21–30: s·1.05   41–50: s·1.1   51–60: s·1.15
//   71–80: s·1.2   81–90: s·1.25   ≥ 91: s·1.3      (s = sizeOffset)
std::optional<float> CameraZoomFactor(int size, float sizeOffset);

// One frame of the follow: from CURRENT toward DESIRED by DELTATIME × SMOOTH of the remaining
// distance, at most all of it.
glm::vec3 CameraFollowStep(const glm::vec3& current, const glm::vec3& desired, float deltaTime, float smooth);

}  // namespace game

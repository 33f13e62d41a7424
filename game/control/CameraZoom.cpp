/*
 * Stateless arithmetic that picks a distance factor from crowd-size bands and blends the camera
 * position linearly.
 */
#include "game/control/CameraZoom.h"

#include <algorithm>

namespace game {

std::optional<float> CameraZoomFactor(int size, float sizeOffset) {
    if (size <= 8) return 1.0f;
    if (size >= 11 && size <= 20) return sizeOffset;
    if (size >= 21 && size <= 30) return sizeOffset * 1.05f;
    if (size >= 41 && size <= 50) return sizeOffset * 1.1f;
    if (size >= 51 && size <= 60) return sizeOffset * 1.15f;
    if (size >= 71 && size <= 80) return sizeOffset * 1.2f;
    if (size >= 81 && size <= 90) return sizeOffset * 1.25f;
    if (size >= 91) return sizeOffset * 1.3f;
    return std::nullopt;
}

glm::vec3 CameraFollowStep(const glm::vec3& current, const glm::vec3& desired, float deltaTime, float smooth) {
    // A frame of 0.5 s at smooth 5 would give 2.5; the clamp to 1 lands the camera on the desired
    // point instead of past it.
    const float t = std::clamp(deltaTime * smooth, 0.0f, 1.0f);
    return current + (desired - current) * t;
}

}  // namespace game

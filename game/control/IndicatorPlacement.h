#pragma once
#include <glm/vec3.hpp>

namespace game {

// Where an off-screen arrow goes and how it turns. Pixels, origin bottom-left.
struct ArrowPlacement {
    glm::vec3 position{0.0f};  // z is always 0
    float angleZ = 0.0f;       // degrees; an arrow drawn pointing up turns toward the object
};

// Margins of the arrow from the screen edges, pixels. The bottom one is higher: the arrow sits
// above the controls at the bottom of the screen.
inline constexpr float ARROW_EDGE_MARGIN = 80.0f;
inline constexpr float ARROW_BOTTOM_Y = 330.0f;

// Whether screen point S (z = depth in front of the camera) lies strictly inside a WIDTH × HEIGHT
// screen and in front of the camera; points on an edge are off screen.
bool IsOnScreen(const glm::vec3& s, float width, float height);

// The arrow for an off-screen screen point S. Behind the camera (z < 0) the projection comes out
// mirrored, so the side tests use (−x, −y) while the arrow starts from the raw (x, y).
// CAMERALOCAL is the object's position in the camera's own axes (x right, y up); the arrow turns
// clockwise by the angle from the camera's up toward its right.
ArrowPlacement PlaceArrow(const glm::vec3& s, const glm::vec3& cameraLocal, float width, float height);

}  // namespace game

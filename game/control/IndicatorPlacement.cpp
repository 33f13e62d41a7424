/*
 * Stateless screen arithmetic: a strict bounds test, and an arrow position in which a coordinate
 * is replaced by a margin only where the point lies past that side.
 */
#include "game/control/IndicatorPlacement.h"

#include <cmath>

namespace game {

bool IsOnScreen(const glm::vec3& s, float width, float height) {
    return s.z > 0.0f && s.x > 0.0f && s.x < width && s.y > 0.0f && s.y < height;
}

ArrowPlacement PlaceArrow(const glm::vec3& s, const glm::vec3& cameraLocal, float width, float height) {
    const float qx = s.z >= 0.0f ? s.x : -s.x;
    const float qy = s.z >= 0.0f ? s.y : -s.y;
    float x = s.x;
    float y = s.y;
    if (qx > width) x = width - ARROW_EDGE_MARGIN;
    if (qx < 0.0f) x = ARROW_EDGE_MARGIN;
    if (qy > height) y = height - ARROW_EDGE_MARGIN;
    if (qy < 0.0f) y = ARROW_BOTTOM_Y;

    // With x first, the angle runs from up toward right: an object straight to the right gives 90
    // degrees, negated below to -90, a clockwise turn.
    const float a = std::atan2(cameraLocal.x, cameraLocal.y);
    ArrowPlacement arrow;
    arrow.position = {x, y, 0.0f};
    arrow.angleZ = (a * -57.29578f - 90.0f) + 90.0f;
    return arrow;
}

}  // namespace game

#include "engine/nav/NavTurn.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::nav_detail {
namespace {

// The spherical blend of two turns about +Y, (w, 0, y, 0), by `t`: the same steps as glm::slerp
// (the shorter way round, a straight blend when the two nearly agree), written in the plane of
// the w and y parts with one sine-and-cosine of the blended angle instead of three sines. The
// result differs from glm's in the last bits only; a facing is drawn, not read.
glm::quat BlendYaw(float w0, float y0, float w1, float y1, float t) {
    float c = w0 * w1 + y0 * y1;
    if (c < 0.0f) {
        w1 = -w1;
        y1 = -y1;
        c = -c;
    }
    if (c > 1.0f - std::numeric_limits<float>::epsilon()) return {w0 + (w1 - w0) * t, 0.0f, y0 + (y1 - y0) * t, 0.0f};
    const float angle = std::acos(c);
    const float across = 1.0f / std::sqrt((1.0f - c) * (1.0f + c));  // 1 / sin(angle)
    const float along = std::cos(t * angle);
    const float toward = std::sin(t * angle) * across;
    // The start turned by t·angle toward the end: the end's part square to the start, made unit.
    return {along * w0 + toward * (w1 - c * w0), 0.0f, along * y0 + toward * (y1 - c * y0), 0.0f};
}

}  // namespace

void TurnFrom(Transform& transform, const glm::quat& current, const glm::vec3& direction, float fraction) {
    const glm::quat facing = Transform::FacingGround(direction.x, direction.z);
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    // A tilted object is stood up by the full blend; walkers turn about +Y only.
    if (current.x != 0.0f || current.z != 0.0f)
        transform.SetRotation(glm::slerp(current, facing, t));
    else
        transform.SetRotation(BlendYaw(current.w, current.y, facing.w, facing.y, t));
}

}  // namespace eng::nav_detail

/*
 * Narrows the rectangle that masks leave visible and fits quads to it on their way to the render
 * queue. ClipTo shrinks the clip held in the paint; Add then drops, passes on or cuts a quad by
 * that clip. The default hit test takes the graphic's whole rectangle.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"
#include "engine/scene/SceneObject.h"

namespace eng {

// A turned frame clips to its upright bounding box. Each call intersects with the clip already
// there: 0..100 followed by 40..200 leaves 40..100.
void UiPaint::ClipTo(const RectFrame& frame) {
    glm::vec2 corners[4];
    frame.Corners(corners);
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    clip = {std::max(clip.x, lo.x), std::max(clip.y, lo.y), std::min(clip.z, hi.x), std::min(clip.w, hi.y)};
    clipped = true;
}

void UiDrawContext::Add(const ScreenQuad& quad) {
    if (!paint.clipped) return queue.AddScreenQuad(quad);
    const glm::vec4& c = paint.clip;
    const glm::vec2* p = quad.corners;
    glm::vec2 lo = p[0], hi = p[0];
    for (int i = 1; i < 4; ++i) lo = glm::min(lo, p[i]), hi = glm::max(hi, p[i]);
    if (hi.x <= c.x || lo.x >= c.z || hi.y <= c.y || lo.y >= c.w) return;  // wholly outside
    if (lo.x >= c.x && hi.x <= c.z && lo.y >= c.y && hi.y <= c.w) return queue.AddScreenQuad(quad);
    // Upright: corners 0..3 run bottom-left, bottom-right, top-right, top-left.
    const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x &&
                         p[0].x < p[1].x && p[0].y < p[3].y;
    if (!upright) return queue.AddScreenQuad(quad);
    ScreenQuad cut = quad;
    const glm::vec2 newLo = glm::max(lo, glm::vec2(c.x, c.y)), newHi = glm::min(hi, glm::vec2(c.z, c.w));
    // The picture follows the corners linearly across the quad.
    const auto uvAt = [&](const glm::vec2& at) {
        // The upright test demands a positive width and height, so this cannot divide by zero.
        // Cutting 0..100 at 25 gives f.x = 0.25, a quarter of the way from the left uvs to the
        // right ones.
        const glm::vec2 f = (at - lo) / (hi - lo);
        const glm::vec2 bottom = glm::mix(quad.uvs[0], quad.uvs[1], f.x), top = glm::mix(quad.uvs[3], quad.uvs[2], f.x);
        return glm::mix(bottom, top, f.y);
    };
    cut.SetRect(newLo, newHi);
    for (int i = 0; i < 4; ++i) cut.uvs[i] = uvAt(cut.corners[i]);
    queue.AddScreenQuad(cut);
}

RectTransform* Graphic::Rect() const {
    return Object().GetComponent<RectTransform>();
}

bool Graphic::Raycast(const RectFrame& frame, const glm::vec2& screen, const CameraComponent* camera) const {
    return RectangleContainsScreenPoint(frame, screen, camera);
}

}  // namespace eng

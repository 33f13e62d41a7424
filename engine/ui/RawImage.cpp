#include "engine/ui/RawImage.h"

#include "engine/render/RenderQueue.h"

namespace eng {

void RawImage::Populate(UiDrawContext& context, const RectFrame& frame) {
    ScreenQuad q;
    const glm::vec2 lo = frame.Min(), hi = frame.Max();
    q.corners[0] = frame.Point(lo);
    q.corners[1] = frame.Point({hi.x, lo.y});
    q.corners[2] = frame.Point(hi);
    q.corners[3] = frame.Point({lo.x, hi.y});
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.z;
    const float v0 = uvRect.y, v1 = uvRect.y + uvRect.w;  // bottom and top of the window, v up
    // Textures loaded from images run from the top, so their v is turned over.
    const float b = rowsFromBottom ? v0 : 1.0f - v0, t = rowsFromBottom ? v1 : 1.0f - v1;
    q.uvs[0] = {u0, b}, q.uvs[1] = {u1, b}, q.uvs[2] = {u1, t}, q.uvs[3] = {u0, t};
    q.colour = DrawColor(context);
    q.texture = texture;
    context.Add(q);
}

}  // namespace eng

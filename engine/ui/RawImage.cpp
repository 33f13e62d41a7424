#include "engine/ui/RawImage.h"

#include "engine/render/RenderQueue.h"

namespace eng {

void RawImage::Populate(UiDrawContext& context, const RectFrame& frame) {
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.z;
    const float v0 = uvRect.y, v1 = uvRect.y + uvRect.w;  // bottom and top of the window, v up
    // Textures loaded from images run from the top, so their v is turned over.
    const float b = rowsFromBottom ? v0 : 1.0f - v0, t = rowsFromBottom ? v1 : 1.0f - v1;
    ScreenQuad q = FrameQuad(frame, frame.Min(), frame.Max(), {u0, b}, {u1, t});
    q.colour = DrawColor(context);
    q.texture = texture;
    context.Add(q);
}

}  // namespace eng

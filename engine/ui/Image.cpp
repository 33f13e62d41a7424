#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"

namespace eng {

void Image::Populate(UiDrawContext& context, const RectFrame& frame) {
    glm::vec2 lo = frame.Min(), hi = frame.Max();
    float u0 = 0.0f, u1 = 1.0f;
    if (fillMethod == enFillMethod::HORIZONTAL) {
        const float fill = std::min(fillAmount, 1.0f);
        if (!(fill > 0.0f)) return;  // empty, below 0, or not a number: nothing of the bar shows
        const float width = (hi.x - lo.x) * fill;
        if (fillOrigin == enFillOrigin::LEFT)
            hi.x = lo.x + width, u1 = fill;
        else
            lo.x = hi.x - width, u0 = 1.0f - fill;
    }
    ScreenQuad q;
    q.corners[0] = frame.Point(lo);
    q.corners[1] = frame.Point({hi.x, lo.y});
    q.corners[2] = frame.Point(hi);
    q.corners[3] = frame.Point({lo.x, hi.y});
    q.uvs[0] = {u0, 1.0f}, q.uvs[1] = {u1, 1.0f}, q.uvs[2] = {u1, 0.0f}, q.uvs[3] = {u0, 0.0f};
    q.colour = DrawColor(context);
    q.texture = sprite;
    context.queue.AddScreenQuad(q);
}

}  // namespace eng

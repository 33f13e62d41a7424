#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"

namespace eng {

void Image::AddQuad(UiDrawContext& context, const RectFrame& frame, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo,
                    glm::vec2 uvHi) const {
    // uv rows run from the top, as pictures load: the bottom of the box takes the higher v.
    ScreenQuad q = FrameQuad(frame, lo, hi, {uvLo.x, uvHi.y}, {uvHi.x, uvLo.y});
    q.colour = DrawColor(context);
    q.texture = sprite;
    context.Add(q);
}

void Image::Populate(UiDrawContext& context, const RectFrame& frame) {
    glm::vec2 lo = frame.Min(), hi = frame.Max();
    float u0 = 0.0f, u1 = 1.0f;
    const bool sliced = type == enImageType::SLICED && sprite;
    if (fillMethod == enFillMethod::HORIZONTAL) {
        const float fill = std::min(fillAmount, 1.0f);
        if (!(fill > 0.0f)) return;  // empty, below 0, or not a number: nothing of the bar shows
        const float width = (hi.x - lo.x) * fill;
        // A sliced bar grows with its rounded ends; a simple one is cut.
        if (fillOrigin == enFillOrigin::LEFT)
            hi.x = lo.x + width, u1 = sliced ? 1.0f : fill;
        else
            lo.x = hi.x - width, u0 = sliced ? 0.0f : 1.0f - fill;
    }
    if (!sliced) return AddQuad(context, frame, lo, hi, {u0, 0.0f}, {u1, 1.0f});
    const float uvBorder = std::clamp(sliceBorder, 0.0f, 0.5f);
    const glm::vec2 size = hi - lo;
    const float border = std::clamp(borderSize, 0.0f, std::min(size.x, size.y) * 0.5f);
    const float xs[4] = {lo.x, lo.x + border, hi.x - border, hi.x};
    const float ys[4] = {lo.y, lo.y + border, hi.y - border, hi.y};
    const float us[4] = {0.0f, uvBorder, 1.0f - uvBorder, 1.0f};
    const float vs[4] = {1.0f, 1.0f - uvBorder, uvBorder, 0.0f};  // from the bottom row up
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;  // a border that takes the whole box
            AddQuad(context, frame, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row + 1]},
                    {us[column + 1], vs[row]});
        }
}

}  // namespace eng

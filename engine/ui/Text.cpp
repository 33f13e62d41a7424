#include "engine/ui/Text.h"

#include "engine/render/RenderQueue.h"
#include "engine/ui/UiService.h"

namespace eng {

void Text::Relayout(GlyphAtlas& atlas, const glm::vec2& box) {
    laidText_ = text;
    laidFontSize_ = fontSize;
    laidAlignment_ = alignment;
    laidWrap_ = wrap;
    laidBox_ = box;
    laidAtlas_ = &atlas;
    const TextExtent e = LayoutTextBlock(atlas, text, box, {fontSize, alignment, wrap}, wrapped_, quads_);
    laidOut_ = {e.width, e.height};
}

void Text::Populate(UiDrawContext& context, const RectFrame& frame) {
    if (text.empty() || !(fontSize > 0.0f)) return;
    GlyphAtlas* atlas = context.ui.Font(fontSize * frame.PixelScale());
    if (!atlas) return;
    // Packed glyphs never move in the atlas, so a layout stays valid until its inputs change.
    if (text != laidText_ || fontSize != laidFontSize_ || alignment != laidAlignment_ || wrap != laidWrap_ ||
        frame.size != laidBox_ || atlas != laidAtlas_)
        Relayout(*atlas, frame.size);
    const glm::vec2 origin = frame.Min() + glm::vec2(scrollX, 0.0f);
    for (const GlyphQuad& g : quads_) {
        ScreenQuad q;
        q.corners[0] = frame.Point(origin + g.min);
        q.corners[1] = frame.Point(origin + glm::vec2(g.max.x, g.min.y));
        q.corners[2] = frame.Point(origin + g.max);
        q.corners[3] = frame.Point(origin + glm::vec2(g.min.x, g.max.y));
        q.uvs[0] = {g.uvMin.x, g.uvMax.y}, q.uvs[1] = {g.uvMax.x, g.uvMax.y};
        q.uvs[2] = {g.uvMax.x, g.uvMin.y}, q.uvs[3] = {g.uvMin.x, g.uvMin.y};
        q.colour = DrawColor(context);
        q.atlas = atlas;
        context.Add(q);
    }
}

}  // namespace eng

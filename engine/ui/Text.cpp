/*
 * Draws a text from cached glyph quads and lays it out again only when an input differs from the
 * copy kept beside them. Each draw asks the UiService for a font, refreshes the layout if needed,
 * then maps the quads into the frame.
 */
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
    // The font is chosen by on-screen pixels, so a change of scale alone can bring another atlas
    // and a new layout.
    GlyphAtlas* atlas = context.ui.Font(fontSize * frame.PixelScale());
    if (!atlas) return;
    // Packed glyphs never move in the atlas, so a layout stays valid until its inputs change.
    if (text != laidText_ || fontSize != laidFontSize_ || alignment != laidAlignment_ || wrap != laidWrap_ ||
        frame.size != laidBox_ || atlas != laidAtlas_)
        Relayout(*atlas, frame.size);
    // The scroll is added after the cached layout, so scrolling costs no relayout.
    const glm::vec2 origin = frame.Min() + glm::vec2(scrollX, 0.0f);
    for (const GlyphQuad& g : quads_) {
        ScreenQuad q = FrameQuad(frame, origin + g.min, origin + g.max, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y});
        q.colour = DrawColor(context);
        q.atlas = atlas;
        context.Add(q);
    }
}

}  // namespace eng

/*
 * Lays out overlay text and queues one screen quad a glyph, using the glyph and wrap buffers that
 * the UI service lends out. Components that draw this way register with the service while they are
 * enabled.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/render/RenderQueue.h"
#include "engine/scene/World.h"
#include "engine/ui/UiService.h"

namespace eng {

void ImmediateGui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    GlyphAtlas* atlas = ui_.Font(static_cast<float>(style.fontSize));
    if (!atlas || text.empty()) return;
    std::vector<GlyphQuad>& quads = ui_.GuiGlyphs();
    TextBlockStyle block{static_cast<float>(style.fontSize), style.alignment, style.wordWrap};
    LayoutTextBlock(*atlas, text, {rect.width, rect.height}, block, ui_.GuiWrapScratch(), quads);
    // Box units are pixels here; the box's bottom-left in screen pixels with the origin at the bottom.
    const glm::vec2 origin(rect.x, screenHeight_ - rect.y - rect.height);
    // On a screen 1080 high, a rectangle with y = 10 and height = 20 has its origin at y = 1050.
    for (const GlyphQuad& g : quads) {
        ScreenQuad q;
        q.SetRect(origin + g.min, origin + g.max);
        q.uvs[0] = {g.uvMin.x, g.uvMax.y}, q.uvs[1] = {g.uvMax.x, g.uvMax.y};
        q.uvs[2] = {g.uvMax.x, g.uvMin.y}, q.uvs[3] = {g.uvMin.x, g.uvMin.y};
        q.colour = style.textColor;
        q.atlas = atlas;
        queue_.AddScreenQuad(q);
    }
}

void GuiComponent::OnEnable() {
    UiService::Of(GetWorld()).Register(this);
}
void GuiComponent::OnDisable() {
    // Looked up rather than fetched through Of, since the service may already be gone when the
    // component is disabled.
    if (auto* ui = GetWorld().GetService<UiService>()) ui->Unregister(this);
}

}  // namespace eng

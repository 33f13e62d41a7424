#pragma once
// A text in its rectangle: UTF-8 (Latin, Cyrillic and whatever else the font has), one of nine
// anchor positions, wrapped to the rectangle's width or left to run over it, in its colour.
// The layout is kept until the text, the style, the rectangle's size or the font changes.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextBlock.h"

namespace eng {

class GlyphAtlas;

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40.0f;  // canvas units
    enTextAnchor alignment = enTextAnchor::UPPER_LEFT;
    bool wrap = true;
    float scrollX = 0.0f;  // canvas units the glyphs are shifted by (a text field keeps its caret in view)

    Text() { raycastTarget = false; }  // labels rarely take the pointer; buttons behind them do

    void Populate(UiDrawContext& context, const RectFrame& frame) override;
    // The laid-out text's size in canvas units for the rectangle's current width (0 before a font).
    glm::vec2 LaidOutSize() const { return laidOut_; }

private:
    void Relayout(GlyphAtlas& atlas, const glm::vec2& box);

    // What the cached layout was made from.
    std::string laidText_;
    float laidFontSize_ = -1.0f;
    enTextAnchor laidAlignment_ = enTextAnchor::UPPER_LEFT;
    bool laidWrap_ = true;
    glm::vec2 laidBox_{-1.0f};
    const GlyphAtlas* laidAtlas_ = nullptr;

    std::string wrapped_;
    std::vector<GlyphQuad> quads_;  // box units, origin at the rectangle's bottom-left
    glm::vec2 laidOut_{0.0f};
};

}  // namespace eng

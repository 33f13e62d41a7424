#pragma once
// Text laid out inside a box: word wrapping to the box's width, the nine anchor positions, and the
// glyph quads in box units. Shared by the Text graphic and the immediate-mode label.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text/TextLayout.h"

namespace eng {

enum class enTextAnchor : uint8_t {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT,
};

struct TextBlockStyle {
    float fontSize = 40.0f;  // em height in box units
    enTextAnchor anchor = enTextAnchor::UPPER_LEFT;
    bool wrap = true;  // break lines at spaces (or inside a word too long for a line) to fit the width
};

// Copies TEXT into OUT with line breaks added so that no line is wider than MAXWIDTH atlas pixels.
// Breaks replace the space they fall on; a word longer than a line is cut between characters.
void WrapText(GlyphAtlas& atlas, std::string_view text, float maxWidth, std::string& out);

// Lays TEXT out in a box of BOX units (origin at the box's bottom-left, y up) and fills OUT with
// glyph quads in box units. WRAPPED is scratch storage for the wrapped text. Returns the text's
// extent in box units.
TextExtent LayoutTextBlock(GlyphAtlas& atlas, std::string_view text, const glm::vec2& box, const TextBlockStyle& style,
                           std::string& wrapped, std::vector<GlyphQuad>& out);

}  // namespace eng

#pragma once
// UTF-8 decoding and line layout over a GlyphAtlas, shared by 3-D labels and the user interface.

#include <string_view>
#include <vector>

#include "engine/render/text/GlyphAtlas.h"

namespace eng {

// Decodes the code point at `pos` and moves `pos` past it. Malformed or truncated sequences give
// U+FFFD and skip one byte, so bad text shows a replacement mark instead of stopping the layout.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

enum class enTextAlign : uint8_t { LEFT, CENTER, RIGHT };

// One glyph's quad. Pixels, y up, origin at the top-left corner of the text block (so y runs negative).
struct GlyphQuad {
    glm::vec2 min{0}, max{0};
    glm::vec2 uvMin{0}, uvMax{0};  // uvMin at the top-left of the glyph
};

struct TextExtent {
    float width = 0;   // widest line, pixels
    float height = 0;  // lines × line height, pixels
    int lines = 0;
};

// Lays out `text` ('\n' breaks lines) and appends the quads to `out` (cleared first). Each line is
// aligned within the widest line.
TextExtent LayoutText(GlyphAtlas& atlas, std::string_view text, enTextAlign align, std::vector<GlyphQuad>& out);
TextExtent MeasureText(GlyphAtlas& atlas, std::string_view text);

}  // namespace eng

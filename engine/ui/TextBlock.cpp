/*
 * Breaks a text into lines that fit a box and places the resulting glyph quads at one of nine
 * anchors. Wrapping works in atlas pixels and placement in box units, so the layout converts
 * between them by the ratio of font size to atlas size.
 */
#include "engine/ui/TextBlock.h"

namespace eng {

void WrapText(GlyphAtlas& atlas, std::string_view text, float maxWidth, std::string& out) {
    out.clear();
    float lineWidth = 0.0f;
    size_t lineStart = 0;                  // in out
    size_t lastSpace = std::string::npos;  // in out, on the current line
    float widthAtSpace = 0.0f;             // line width up to and including that space
    for (size_t pos = 0; pos < text.size();) {
        const size_t begin = pos;
        const char32_t c = DecodeUtf8(text, pos);
        if (c == U'\n') {
            out += '\n';
            lineWidth = 0.0f, lineStart = out.size(), lastSpace = std::string::npos;
            continue;
        }
        const float advance = atlas.Find(c).advance;
        // A space never forces a break, so it may hang over the edge. The size check keeps a glyph
        // wider than the whole line from making empty lines.
        if (lineWidth + advance > maxWidth && c != U' ' && out.size() > lineStart) {
            if (lastSpace != std::string::npos) {
                // Break at the last space: what followed it starts the new line.
                out[lastSpace] = '\n';
                lineStart = lastSpace + 1;
                // With advances of 10 and a width of 50, "abc def" overflows at "e": the width is
                // 50, 40 of it up to the space, so the new line starts with 10 for "d".
                lineWidth -= widthAtSpace;
                lastSpace = std::string::npos;
            }
            if (lineWidth + advance > maxWidth && out.size() > lineStart) {  // a word longer than a line
                out += '\n';
                lineStart = out.size();
                lineWidth = 0.0f;
            }
        }
        if (c == U' ') lastSpace = out.size(), widthAtSpace = lineWidth + advance;
        out.append(text.substr(begin, pos - begin));
        lineWidth += advance;
    }
}

TextExtent LayoutTextBlock(GlyphAtlas& atlas, std::string_view text, const glm::vec2& box, const TextBlockStyle& style,
                           std::string& wrapped, std::vector<GlyphQuad>& out) {
    const float toUnits = style.fontSize / static_cast<float>(atlas.PixelSize());
    std::string_view laid = text;
    if (style.wrap && toUnits > 0.0f) {
        WrapText(atlas, text, box.x / toUnits, wrapped);
        laid = wrapped;
    }
    const int column = static_cast<int>(style.anchor) % 3;
    const int row = static_cast<int>(style.anchor) / 3;
    const enTextAlign align = column == 0 ? enTextAlign::LEFT : column == 1 ? enTextAlign::CENTER : enTextAlign::RIGHT;
    TextExtent e = LayoutText(atlas, laid, align, out);
    e.width *= toUnits;
    e.height *= toUnits;
    const float left = column == 0 ? 0.0f : column == 1 ? (box.x - e.width) * 0.5f : box.x - e.width;
    // Quads hang down from the top edge. A text 40 high centred in a box of 100 gets top 70 and
    // reaches down to 30.
    const float top = row == 0 ? box.y : row == 1 ? (box.y + e.height) * 0.5f : e.height;
    for (GlyphQuad& q : out) {
        q.min = glm::vec2(left, top) + q.min * toUnits;
        q.max = glm::vec2(left, top) + q.max * toUnits;
    }
    return e;
}

}  // namespace eng

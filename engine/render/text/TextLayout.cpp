/*
 * Turns UTF-8 text into glyph quads in two passes over its lines: the first finds the widest line,
 * the second places each line against that width. Both take their advances from the atlas, so they
 * agree on widths, and either may add glyphs to it.
 */
#include "engine/render/text/TextLayout.h"

#include <algorithm>

namespace eng {

// The lead byte gives the length and the top bits, and each further byte adds six: E2 84 96 goes
// 0x2, 0x84, 0x2116. pos must lie inside the text, as the first byte is read unchecked.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    int length = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + length > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte alone, so a character that begins at the offending byte is still
            // decoded.
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t MIN_FOR_LENGTH[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, below the 0x80 that two bytes must reach, and is refused.
    if (cp < MIN_FOR_LENGTH[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += length;
    return cp;
}

namespace {

float LineWidth(GlyphAtlas& atlas, std::string_view line) {
    float w = 0;
    for (size_t pos = 0; pos < line.size();) w += atlas.Find(DecodeUtf8(line, pos)).advance;
    return w;
}

// Calls fn at least once: empty text is one empty line, and "a\n" is two lines.
template <typename Fn>
void ForEachLine(std::string_view text, Fn fn) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        fn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

TextExtent MeasureText(GlyphAtlas& atlas, std::string_view text) {
    TextExtent e;
    ForEachLine(text, [&](std::string_view line) {
        e.width = std::max(e.width, LineWidth(atlas, line));
        ++e.lines;
    });
    e.height = static_cast<float>(e.lines) * atlas.LineHeight();
    return e;
}

TextExtent LayoutText(GlyphAtlas& atlas, std::string_view text, enTextAlign align, std::vector<GlyphQuad>& out) {
    out.clear();
    const TextExtent extent = MeasureText(atlas, text);
    float baseline = -atlas.Ascender();
    ForEachLine(text, [&](std::string_view line) {
        const float w = LineWidth(atlas, line);
        // With a widest line of 100, a line of 60 starts at 20 when centred and at 40 when
        // right-aligned.
        float x = align == enTextAlign::LEFT     ? 0
                  : align == enTextAlign::CENTER ? (extent.width - w) * 0.5f
                                                 : extent.width - w;
        for (size_t pos = 0; pos < line.size();) {
            const Glyph& g = atlas.Find(DecodeUtf8(line, pos));
            // Spaces have no bitmap: they give no quad but still move x.
            if (g.size.x > 0 && g.size.y > 0) {
                GlyphQuad q;
                // The bearing reaches the top edge, so the bottom is one bitmap height lower:
                // bearing 9 and height 12 end 3 below the baseline.
                q.min = {x + g.bearing.x, baseline + g.bearing.y - g.size.y};
                q.max = {x + g.bearing.x + g.size.x, baseline + g.bearing.y};
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                out.push_back(q);
            }
            x += g.advance;
        }
        baseline -= atlas.LineHeight();
    });
    return extent;
}

}  // namespace eng

#pragma once
// Glyphs of one font at one pixel size, rasterized by FreeType into a single-channel atlas image.
// Latin, Latin-1 and Cyrillic are prepared on load; any other character is added the first time it is
// asked for. The atlas holds no GPU state: a renderer uploads Pixels() again when Revision() changes,
// so 3-D labels and the user interface can share one atlas.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Result.h"

namespace eng {

struct Glyph {
    glm::vec2 uvMin{0}, uvMax{0};  // in the atlas, v down from the top row
    glm::vec2 size{0};             // bitmap size, pixels
    glm::vec2 bearing{0};          // pen to the bitmap's left edge and to its top edge, pixels (y up)
    float advance = 0;             // pen advance, pixels
};

class GlyphAtlas {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Fails with the reason (file, what failed) when the font cannot be opened or sized.
    static Result<std::unique_ptr<GlyphAtlas>> Load(const std::string& fontPath, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph for a code point, rasterized on first use. A character the font lacks (or one that no
    // longer fits in the atlas) comes back as the font's replacement glyph, never null.
    const Glyph& Find(char32_t codePoint);
    // True when the font itself has a glyph for the code point.
    bool FontHas(char32_t codePoint) const;
    // True when the glyph is already in the atlas image.
    bool Cached(char32_t codePoint) const { return glyphs_.count(codePoint) != 0; }

    int PixelSize() const { return pixelSize_; }
    float LineHeight() const { return lineHeight_; }  // baseline to baseline, pixels
    float Ascender() const { return ascender_; }      // baseline to the top of tall letters, pixels
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }  // Width() × Height(), rows from the top
    uint32_t Revision() const { return revision_; }
    uint32_t Id() const { return id_; }  // unique per loaded atlas, so a renderer never mixes up two

private:
    struct Face;
    GlyphAtlas() = default;
    bool Rasterize(char32_t codePoint, Glyph& out);

    std::unique_ptr<Face> face_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph fallback_;
    int pixelSize_ = 0;
    float lineHeight_ = 0, ascender_ = 0;
    int width_ = 1024, height_ = 1024;
    std::vector<uint8_t> pixels_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // shelf packing cursor
    uint32_t revision_ = 1;
    uint32_t id_ = 0;
};

}  // namespace eng

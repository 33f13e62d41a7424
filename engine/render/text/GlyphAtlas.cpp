/*
 * Opens a font through FreeType and packs its glyph bitmaps into one image of a byte per pixel, in
 * rows from the top. Load sets up the metrics and the blank image, then draws the fallback glyph,
 * then prepares the alphabets through Find. Find answers from the map or has Rasterize draw the
 * glyph at the shared pen, which only moves onward: space in the image is not given back.
 */
#include "engine/render/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace eng {

struct GlyphAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        // The face belongs to the library, so it is released first. Either can be null when Load
        // gave up early.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Defined here because destroying the unique_ptr needs the complete Face.
GlyphAtlas::~GlyphAtlas() = default;

Result<std::unique_ptr<GlyphAtlas>> GlyphAtlas::Load(const std::string& fontPath, int size) {
    if (size < 4 || size > 256)
        return Fail("font " + fontPath + ": pixel size " + std::to_string(size) + " is outside 4..256");
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    static uint32_t nextId = 0;
    // Counts from 1, so the default 0 stays apart from loaded atlases. A load that fails further
    // down still uses up its number.
    atlas->id_ = ++nextId;
    atlas->face_ = std::make_unique<Face>();
    if (FT_Init_FreeType(&atlas->face_->library) != 0) return Fail("font " + fontPath + ": FreeType did not start");
    if (FT_New_Face(atlas->face_->library, fontPath.c_str(), 0, &atlas->face_->face) != 0)
        return Fail("font " + fontPath + ": cannot open or read the font file");
    FT_Face f = atlas->face_->face;
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size)) != 0)
        return Fail("font " + fontPath + ": cannot be drawn at " + std::to_string(size) + " pixels");
    atlas->pixelSize_ = size;
    // FreeType gives these metrics in 1/64 pixel: a height of 1216 is 19 pixels.
    atlas->lineHeight_ = static_cast<float>(f->size->metrics.height) / 64.0f;
    atlas->ascender_ = static_cast<float>(f->size->metrics.ascender) / 64.0f;
    // Big sizes get a taller atlas so the prepared alphabets always fit.
    atlas->height_ = size > 48 ? 2048 : 1024;
    atlas->pixels_.assign(static_cast<size_t>(atlas->width_) * atlas->height_, 0);

    // Drawn before the alphabets, while there is room. If neither mark can be drawn, the fallback
    // stays an empty glyph with no advance.
    if (!atlas->Rasterize(0xFFFD, atlas->fallback_)) atlas->Rasterize(U'?', atlas->fallback_);
    const auto prepare = [&](char32_t from, char32_t to) {
        for (char32_t c = from; c <= to; ++c) atlas->Find(c);
    };
    prepare(0x20, 0x7E);      // ASCII
    prepare(0xA0, 0xFF);      // Latin-1
    prepare(0x400, 0x45F);    // Cyrillic, with Ё and ё
    prepare(0x2116, 0x2116);  // №
    return atlas;
}

bool GlyphAtlas::FontHas(char32_t codePoint) const {
    return FT_Get_Char_Index(face_->face, static_cast<FT_ULong>(codePoint)) != 0;
}

// The reference stays valid while more glyphs are added, since unordered_map does not move its
// elements. Fallback answers are not stored under the code point, so Cached() stays false for
// them.
const Glyph& GlyphAtlas::Find(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    if (it != glyphs_.end()) return it->second;
    if (!FontHas(codePoint)) return fallback_;
    Glyph g;
    if (!Rasterize(codePoint, g)) return fallback_;
    return glyphs_.emplace(codePoint, g).first->second;
}

bool GlyphAtlas::Rasterize(char32_t codePoint, Glyph& out) {
    FT_Face f = face_->face;
    const FT_UInt index = FT_Get_Char_Index(f, static_cast<FT_ULong>(codePoint));
    if (index == 0 || FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0) return false;
    const FT_Bitmap& bmp = f->glyph->bitmap;
    const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
    constexpr int PAD = 2;  // keeps linear filtering from bleeding between neighbours
    // Starts a new row below the tallest bitmap of this one. With a width of 1024, a glyph 20 wide
    // still fits at pen 1002 and wraps at 1003.
    if (penX_ + w + PAD > width_) {
        penX_ = 1;
        penY_ += rowHeight_ + PAD;
        rowHeight_ = 0;
    }
    if (penY_ + h + PAD > height_) return false;  // full: the caller falls back
    // Copied row by row, as the bitmap's rows lie pitch bytes apart, which may be more than w. A
    // glyph with no rows, such as a space, copies nothing but is still recorded for its advance.
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = bmp.buffer + static_cast<ptrdiff_t>(y) * bmp.pitch;
        std::copy(src, src + w, pixels_.begin() + static_cast<ptrdiff_t>(penY_ + y) * width_ + penX_);
    }
    out.size = {w, h};
    out.bearing = {static_cast<float>(f->glyph->bitmap_left), static_cast<float>(f->glyph->bitmap_top)};
    out.advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
    out.uvMin = {static_cast<float>(penX_) / width_, static_cast<float>(penY_) / height_};
    out.uvMax = {static_cast<float>(penX_ + w) / width_, static_cast<float>(penY_ + h) / height_};
    penX_ += w + PAD;
    rowHeight_ = std::max(rowHeight_, h);
    ++revision_;
    return true;
}

}  // namespace eng

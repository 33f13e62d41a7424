#include "engine/render/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace eng {

struct GlyphAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphAtlas::~GlyphAtlas() = default;

std::unique_ptr<GlyphAtlas> GlyphAtlas::Load(const std::string& fontPath, int size, std::string& error) {
    if (size < 4 || size > 256) {
        error = "font " + fontPath + ": pixel size " + std::to_string(size) + " is outside 4..256";
        return nullptr;
    }
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    static uint32_t nextId = 0;
    atlas->id = ++nextId;
    atlas->face = std::make_unique<Face>();
    if (FT_Init_FreeType(&atlas->face->library) != 0) {
        error = "font " + fontPath + ": FreeType did not start";
        return nullptr;
    }
    if (FT_New_Face(atlas->face->library, fontPath.c_str(), 0, &atlas->face->face) != 0) {
        error = "font " + fontPath + ": cannot open or read the font file";
        return nullptr;
    }
    FT_Face f = atlas->face->face;
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size)) != 0) {
        error = "font " + fontPath + ": cannot be drawn at " + std::to_string(size) + " pixels";
        return nullptr;
    }
    atlas->pixelSize = size;
    atlas->lineHeight = static_cast<float>(f->size->metrics.height) / 64.0f;
    atlas->ascender = static_cast<float>(f->size->metrics.ascender) / 64.0f;
    // Big sizes get a taller atlas so the prepared alphabets always fit.
    atlas->height = size > 48 ? 2048 : 1024;
    atlas->pixels.assign(static_cast<size_t>(atlas->width) * atlas->height, 0);

    if (!atlas->Rasterize(0xFFFD, atlas->fallback)) atlas->Rasterize(U'?', atlas->fallback);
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
    return FT_Get_Char_Index(face->face, static_cast<FT_ULong>(codePoint)) != 0;
}

const Glyph& GlyphAtlas::Find(char32_t codePoint) {
    auto it = glyphs.find(codePoint);
    if (it != glyphs.end()) return it->second;
    if (!FontHas(codePoint)) return fallback;
    Glyph g;
    if (!Rasterize(codePoint, g)) return fallback;
    return glyphs.emplace(codePoint, g).first->second;
}

bool GlyphAtlas::Rasterize(char32_t codePoint, Glyph& out) {
    FT_Face f = face->face;
    const FT_UInt index = FT_Get_Char_Index(f, static_cast<FT_ULong>(codePoint));
    if (index == 0 || FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0) return false;
    const FT_Bitmap& bmp = f->glyph->bitmap;
    const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
    constexpr int PAD = 2;  // keeps linear filtering from bleeding between neighbours
    if (penX + w + PAD > width) {
        penX = 1;
        penY += rowHeight + PAD;
        rowHeight = 0;
    }
    if (penY + h + PAD > height) return false;  // full: the caller falls back
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = bmp.buffer + static_cast<ptrdiff_t>(y) * bmp.pitch;
        std::copy(src, src + w, pixels.begin() + static_cast<ptrdiff_t>(penY + y) * width + penX);
    }
    out.size = {w, h};
    out.bearing = {static_cast<float>(f->glyph->bitmap_left), static_cast<float>(f->glyph->bitmap_top)};
    out.advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
    out.uvMin = {static_cast<float>(penX) / width, static_cast<float>(penY) / height};
    out.uvMax = {static_cast<float>(penX + w) / width, static_cast<float>(penY + h) / height};
    penX += w + PAD;
    rowHeight = std::max(rowHeight, h);
    ++revision;
    return true;
}

}  // namespace eng

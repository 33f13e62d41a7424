/*
 * Checks how a glyph atlas loads, caches and falls back, how UTF-8 is decoded and how text is laid
 * out. The fixture loads one atlas for the whole suite, so a glyph that one test adds stays cached
 * for the tests after it. Refused loads and the decoder need no shared atlas and run as plain
 * tests. Layout is measured against the atlas's own line height and pixel size, not against fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"

namespace eng {
namespace {

class TextTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Result<std::unique_ptr<GlyphAtlas>> loaded = GlyphAtlas::Load(GlyphAtlas::DEFAULT_FONT, 32);
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        // Ownership passes to the static pointer, which TearDownTestSuite deletes; left in the
        // Result, the atlas would be freed when this function returns.
        atlas = loaded->release();
    }
    static void TearDownTestSuite() { delete atlas; }
    static GlyphAtlas* atlas;
};
GlyphAtlas* TextTest::atlas = nullptr;

TEST_F(TextTest, AtlasHoldsCyrillicAndLatinGlyphsOnLoad) {
    for (char32_t c : {U'A', U'z', U'Ж', U'я', U'Ё', U'ё', U'№'}) {
        SCOPED_TRACE(static_cast<uint32_t>(c));
        EXPECT_TRUE(atlas->FontHas(c));
        EXPECT_TRUE(atlas->Cached(c));
        const Glyph& g = atlas->Find(c);
        EXPECT_GT(g.size.x, 0);
        EXPECT_GT(g.advance, 0);
        EXPECT_LT(g.uvMin.x, g.uvMax.x);
        EXPECT_LE(g.uvMax.x, 1.0f);
        EXPECT_LE(g.uvMax.y, 1.0f);
    }
    // Distinct letters have distinct bitmaps.
    EXPECT_NE(atlas->Find(U'Ж').uvMin, atlas->Find(U'Ш').uvMin);
}

TEST_F(TextTest, NewCharacterIsAddedOnceAndBumpsTheRevision) {
    const char32_t greek = U'λ';
    ASSERT_TRUE(atlas->FontHas(greek));
    // Holds only while no earlier test of this suite has looked this letter up, since the atlas is
    // shared.
    ASSERT_FALSE(atlas->Cached(greek));
    const uint32_t before = atlas->Revision();
    atlas->Find(greek);
    EXPECT_TRUE(atlas->Cached(greek));
    EXPECT_GT(atlas->Revision(), before);
    const uint32_t after = atlas->Revision();
    atlas->Find(greek);
    EXPECT_EQ(atlas->Revision(), after);
}

TEST_F(TextTest, CharacterMissingFromTheFontFallsBack) {
    const char32_t privateUse = 0xE123;
    EXPECT_FALSE(atlas->FontHas(privateUse));
    EXPECT_GT(atlas->Find(privateUse).advance, 0);
    EXPECT_FALSE(atlas->Cached(privateUse));
}

TEST(GlyphAtlasLoad, BadFontPathOrSizeIsRefusedWithTheReason) {
    const auto missing = GlyphAtlas::Load("/nonexistent/font.ttf", 32);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("/nonexistent/font.ttf"), std::string::npos);
    const auto tiny = GlyphAtlas::Load(GlyphAtlas::DEFAULT_FONT, 0);
    EXPECT_FALSE(tiny);
    EXPECT_NE(tiny.ErrorMessage().find("pixel size"), std::string::npos);
}

TEST(Utf8, DecodesValidSequencesAndReplacesBadOnes) {
    struct Case {
        const char* bytes;
        std::vector<char32_t> expected;
    };
    // A bad sequence gives one U+FFFD for each of its bytes: the three surrogate bytes give three.
    const Case cases[] = {
        {"Az", {U'A', U'z'}},
        {"\xD0\x96\xD1\x8F", {U'Ж', U'я'}},
        {"\xE2\x84\x96", {U'№'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\x80"
         "a",
         {0xFFFD, U'a'}},                            // stray continuation byte
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
        {"\xD0", {0xFFFD}},                          // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<char32_t> got;
        const std::string_view s(c.bytes);
        // The loop has no step of its own: DecodeUtf8 moves pos on, and has to do so on bad bytes
        // too, or the loop would not end.
        for (size_t pos = 0; pos < s.size();) got.push_back(DecodeUtf8(s, pos));
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(TextTest, LayoutMeasuresLinesAndAlignsThem) {
    std::vector<GlyphQuad> quads;
    const TextExtent one = LayoutText(*atlas, "Привет", enTextAlign::LEFT, quads);
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(quads.size(), 6u);
    EXPECT_GT(one.width, 0);
    EXPECT_FLOAT_EQ(one.height, atlas->LineHeight());

    const TextExtent two = LayoutText(*atlas, "WWWW\ni", enTextAlign::CENTER, quads);
    EXPECT_EQ(two.lines, 2);
    EXPECT_FLOAT_EQ(two.height, 2 * atlas->LineHeight());
    // Four W and one i: the newline makes no quad, and the six quads of the first call were
    // replaced, so quads[4] is the i.
    ASSERT_EQ(quads.size(), 5u);
    // The short second line sits in the middle of the wide first one, below it.
    const float mid = (quads[4].min.x + quads[4].max.x) * 0.5f;
    EXPECT_NEAR(mid, two.width * 0.5f, atlas->PixelSize() * 0.3f);
    // Y grows upwards here, so the top of the second line lies under the bottom of the first.
    EXPECT_LT(quads[4].max.y, quads[0].min.y);
    EXPECT_TRUE(LayoutText(*atlas, "", enTextAlign::LEFT, quads).width == 0 && quads.empty());
}

}  // namespace
}  // namespace eng

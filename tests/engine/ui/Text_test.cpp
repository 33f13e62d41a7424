/*
 * Checks text from measuring and wrapping through to the quads a canvas draws. The first tests
 * work on a glyph atlas alone and derive expected widths from that same atlas, so no font metrics
 * are written into them. The last one puts a text graphic and an immediate-mode label in a world,
 * runs a frame, draws into a queue and tells the two apart by colour. Strings mix Cyrillic and
 * Latin, so byte counts and letter counts differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBlock.h"

namespace {

using glm::vec2;

class TextBlockTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::Result<std::unique_ptr<eng::GlyphAtlas>> loaded = eng::GlyphAtlas::Load(eng::GlyphAtlas::DEFAULT_FONT, 32);
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        // Ownership passes to the static pointer, and TearDownTestSuite deletes it. If loading
        // fails, the assertion above returns first and the pointer stays null, which delete
        // accepts.
        atlas = loaded->release();
    }
    static void TearDownTestSuite() { delete atlas; }
    // Measured at the atlas's own size of 32; other font sizes scale from this.
    static float Width(std::string_view s) { return eng::MeasureText(*atlas, s).width; }
    static eng::GlyphAtlas* atlas;
};
eng::GlyphAtlas* TextBlockTest::atlas = nullptr;

TEST_F(TextBlockTest, WrapsCyrillicAndLatinAtSpacesWithinTheWidth) {
    struct Row {
        const char* text;
        const char* fitsOnALine;  // the widest line the width must just hold
        std::string wrapped;
    };
    const std::vector<Row> rows = {
        {"Привет мир снова", "Привет мир", "Привет мир\nснова"},
        {"Съешь же ещё", "Съешь же", "Съешь же\nещё"},
        {"one two three", "one two", "one two\nthree"},
        {"Короче\nдлинная строка", "длинная", "Короче\nдлинная\nстрока"},  // own breaks kept
        {"ЖЖЖЖЖЖЖЖ", "ЖЖЖЖ", "ЖЖЖЖ\nЖЖЖЖ"},                                // a word longer than a line is cut
    };
    std::string out;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The half pixel absorbs rounding and is too little to let another word or letter onto the
        // line.
        eng::WrapText(*atlas, row.text, Width(row.fitsOnALine) + 0.5f, out);
        EXPECT_EQ(out, row.wrapped);
        // The wrapped text contains line breaks, so this relies on the measured width being that
        // of the widest line, not the sum of all lines.
        EXPECT_LE(Width(out), Width(row.fitsOnALine) + 0.5f);
    }
    // The string still holds the last row's result, so the check below also requires WrapText to
    // replace its output rather than append.
    eng::WrapText(*atlas, "Привет мир", 1e6f, out);
    EXPECT_EQ(out, "Привет мир");
}

TEST_F(TextBlockTest, MeasuresCyrillicByItsAdvancesAndPlacesTheBlockByItsAnchor) {
    const float width = Width("Шёлк");
    float advances = 0;
    // Four code points, though the string is eight bytes long; the equality below also means no
    // kerning is added between these letters.
    for (char32_t c : {U'Ш', U'ё', U'л', U'к'}) advances += atlas->Find(c).advance;
    EXPECT_FLOAT_EQ(width, advances);
    EXPECT_GT(width, Width("Ш"));

    const vec2 box(600, 400);
    std::string scratch;
    std::vector<eng::GlyphQuad> quads;
    const auto bounds = [&](eng::enTextAnchor anchor) {
        eng::LayoutTextBlock(*atlas, "Шёлк", box, {64, anchor, false}, scratch, quads);
        // The limits start inverted so the first quad sets both. If layout produced no quads they
        // would stay at ±1e9 and fail the checks.
        vec2 lo(1e9f), hi(-1e9f);
        for (const eng::GlyphQuad& q : quads) lo = glm::min(lo, q.min), hi = glm::max(hi, q.max);
        return std::pair{lo, hi};
    };
    const float scaledWidth = width * 2;  // 64 units from a 32 pixel atlas
    auto [lo, hi] = bounds(eng::enTextAnchor::UPPER_LEFT);
    EXPECT_NEAR(lo.x, 0, 8);
    // Y grows upwards, so the block's top has to lie between 336 and 401 in a box 400 high.
    EXPECT_GT(hi.y, box.y - 64);
    EXPECT_LE(hi.y, box.y + 1);
    std::tie(lo, hi) = bounds(eng::enTextAnchor::LOWER_RIGHT);
    EXPECT_NEAR(hi.x, box.x, 8);
    EXPECT_LT(lo.y, 64);
    std::tie(lo, hi) = bounds(eng::enTextAnchor::MIDDLE_CENTER);
    EXPECT_NEAR((lo.x + hi.x) / 2, box.x / 2, 8);
    EXPECT_NEAR(hi.x - lo.x, scaledWidth, 12);
}

using TextOnCanvas = UiFixture;

// A Text graphic on the canvas and an immediate-mode label, drawn into a queue.
TEST_F(TextOnCanvas, TextAndLabelDrawGlyphQuadsWhereTheirRectanglesAre) {
    ui->SetScreenSize({540, 960});
    eng::RectTransform* r = Rect("caption", nullptr, {100, 200}, {500, 300});
    auto* text = r->Object().AddComponent<eng::Text>();
    text->text = "Игра окончена, game over";
    text->fontSize = 60;
    text->alignment = eng::enTextAnchor::MIDDLE_CENTER;
    // Pure red marks the caption's quads; the counting loop compares it exactly, so the label must
    // draw in another colour.
    text->SetColor({1, 0, 0, 1});

    struct Label : eng::GuiComponent {
        void OnGui(eng::ImmediateGui& gui) override {
            eng::GuiStyle style;
            style.fontSize = 20;
            // This rectangle is measured from the top of the screen, unlike canvas positions: y =
            // 0 with height 20 covers 940 to 960 in the upward pixels of the quads.
            gui.Label({0, 0, 540, 20}, "16.7 ms (60 fps)", style);
        }
    };
    world->CreateObject("fps")->AddComponent<Label>();
    world->RunFrames(1);

    eng::RenderQueue queue;
    ui->Draw(queue);
    ASSERT_FALSE(queue.ScreenQuads().empty());
    size_t textQuads = 0, labelQuads = 0;
    for (const eng::ScreenQuad& q : queue.ScreenQuads()) {
        ASSERT_NE(q.atlas, nullptr);
        if (q.colour == glm::vec4(1, 0, 0, 1)) {
            ++textQuads;  // inside the caption's rectangle: 50..300 × 100..250 pixels
            EXPECT_GE(q.corners[0].x, 50 - 1);
            EXPECT_LE(q.corners[2].x, 300 + 1);
            EXPECT_GE(q.corners[0].y, 100 - 1);
            EXPECT_LE(q.corners[2].y, 250 + 1);
        } else {
            ++labelQuads;  // at the top of the screen
            EXPECT_GT(q.corners[0].y, 930);
            EXPECT_LT(q.corners[0].x, 300);
        }
    }
    // Twelve Cyrillic letters at two bytes each and nine ASCII characters make 33 bytes; taking
    // off 12 leaves 21 quads, one for each visible character. Spaces produce none.
    EXPECT_EQ(textQuads, std::string("Играокончена,gameover").size() - 12);  // 21 letters, 6 of them two bytes
    EXPECT_EQ(labelQuads, std::string("16.7ms(60fps)").size());
    // Too wide for its box on one line, the caption wraps onto more.
    EXPECT_LE(text->LaidOutSize().x, 500);
    // One line of size 60 would stay below 90 units, so a greater height shows at least two lines.
    EXPECT_GT(text->LaidOutSize().y, 60 * 1.5f);
}

}  // namespace

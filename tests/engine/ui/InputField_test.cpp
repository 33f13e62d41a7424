#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/FieldText.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace {

using eng::enEditKey;

TEST(Utf8, StrictCheckFindsTheFirstBadByte) {
    struct Case {
        const char* text;
        size_t bad;
    };
    const Case cases[] = {
        {"plain", std::string::npos},
        {"Вася 🙂", std::string::npos},
        {"ab\x80", 2},              // a lone continuation byte
        {"a\xD0", 1},               // cut short
        {"a\xC0\xAF", 1},           // an overlong '/'
        {"\xED\xA0\x80", 0},        // a surrogate
        {"ok\xF4\x90\x80\x80", 2},  // beyond U+10FFFF
        {"\xE2\x82", 0},            // a three-byte sequence missing its end
        {"x\xFFy", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::utf8::FirstInvalid(c.text), c.bad) << c.text;
    EXPECT_EQ(eng::utf8::Count("Вася 🙂"), 6u);
    EXPECT_EQ(eng::utf8::PrefixBytes("Вася", 2), 4u);
}

// What a field keeps: every printable character of any script, nothing that moves a line, a
// cursor or the direction of the text around it, and no malformed byte.
TEST(FieldText, DropsControlDirectionAndLineBreakingCharactersAndMalformedBytes) {
    struct Case {
        const char* text;
        std::size_t limit;
        const char* kept;
    };
    const Case cases[] = {
        {"Вася 🙂 ok", 0, "Вася 🙂 ok"},
        {"\x1B[31mred", 0, "[31mred"},            // a terminal escape loses its ESC
        {"a\tb\r\nc\x7F", 0, "abc"},              // C0 and DEL
        {"one\xC2\x85two\xC2\x9B", 0, "onetwo"},  // C1: NEL, CSI
        {"\xE2\x80\xAE"
         "evil",
         0, "evil"},  // right-to-left override
        {"a\xE2\x80\xAA"
         "b\xE2\x80\xAC"
         "c",
         0, "abc"},                                     // embedding and its pop
        {"\xE2\x81\xA6x\xE2\x81\xA9", 0, "x"},          // isolate and its pop
        {"\xE2\x80\x8Fm\xD8\x9C\xE2\x80\x8E", 0, "m"},  // RLM, ALM, LRM
        {"line\xE2\x80\xA8para\xE2\x80\xA9", 0, "linepara"},
        {"عربي", 0, "عربي"},  // right-to-left text itself is kept
        {"a\xC3"
         "b\xFF\xED\xA0\x80"
         "c",
         0, "abc"},            // cut short, never valid, a surrogate
        {"Жёлтый", 3, "Жёл"},  // the limit counts characters
        {"\xE2\x80\xAE\x01"
         "abc",
         2, "ab"},  // and only the kept ones
    };
    for (const Case& c : cases) {
        const std::string kept = eng::CleanFieldText(c.text, c.limit);
        EXPECT_EQ(kept, c.kept) << c.text;
        EXPECT_TRUE(eng::utf8::Valid(kept)) << c.text;
    }
}

// A focused name field: a text child stretched over it, a placeholder, a log of its notices.
class Field : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::RectTransform* rect = Rect("name", nullptr, {100, 100}, {800, 120});
        field = rect->Object().AddComponent<eng::InputField>();
        field->textComponent = AddText("Text", rect, "");
        field->placeholder = AddText("Placeholder", rect, "Your name");
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        world->RunFrames(1);
        field->ActivateInputField();
    }
    eng::Text* AddText(const char* name, eng::RectTransform* parent, const char* text) {
        eng::RectTransform* r = Rect(name, &parent->Object());
        r->SetStretch({0, 0}, {1, 1});
        auto* t = r->Object().AddComponent<eng::Text>();
        t->text = text;
        t->wrap = false;
        t->alignment = eng::enTextAnchor::MIDDLE_LEFT;
        t->fontSize = 60;
        return t;
    }
    void Type(const std::string& text) {
        eng::Input::PushText(text);
        world->RunFrames(1);
    }
    void Key(enEditKey key, bool shift = false, int times = 1) {
        for (int i = 0; i < times; ++i) eng::Input::PushEditKey(key, shift);
        world->RunFrames(1);
    }
    std::string Shown() const { return field->textComponent->text; }

    eng::InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(Field, TypingMultiByteTextAndBackspacingOverIt) {
    Type("Ва");
    Type("ся🙂");
    EXPECT_EQ(field->GetText(), "Вася🙂");
    EXPECT_EQ(Shown(), "Вася🙂");
    EXPECT_FALSE(field->placeholder->Enabled());
    EXPECT_EQ(field->CaretPosition(), 5u);
    Key(enEditKey::BACKSPACE);  // one character, four bytes
    EXPECT_EQ(field->GetText(), "Вася");
    Key(enEditKey::LEFT, false, 2);
    Key(enEditKey::BACKSPACE);
    EXPECT_EQ(field->GetText(), "Вся");
    Key(enEditKey::DELETE);
    EXPECT_EQ(field->GetText(), "Вя");
    EXPECT_EQ(changes, (std::vector<std::string>{"Ва", "Вася🙂", "Вася", "Вся", "Вя"}));
    Key(enEditKey::HOME);
    Key(enEditKey::BACKSPACE);  // nothing before the caret: no change, no notice
    Key(enEditKey::END);
    Key(enEditKey::DELETE);
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_TRUE(eng::utf8::Valid(field->GetText()));
    Key(enEditKey::BACKSPACE, false, 2);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->placeholder->Enabled());
}

TEST_F(Field, HomeEndAndShiftSelectThenTypingReplacesTheSelection) {
    Type("Player");
    Key(enEditKey::HOME);
    EXPECT_EQ(field->CaretPosition(), 0u);
    Key(enEditKey::RIGHT, true, 2);  // "Pl" selected
    EXPECT_EQ(field->SelectedText(), "Pl");
    Type("Сл");
    EXPECT_EQ(field->GetText(), "Слayer");
    EXPECT_EQ(field->CaretPosition(), 2u);
    Key(enEditKey::END, true);  // from the caret to the end
    EXPECT_EQ(field->SelectedText(), "ayer");
    Key(enEditKey::LEFT);  // an arrow without Shift drops the selection at its start
    EXPECT_EQ(field->CaretPosition(), 2u);
    EXPECT_EQ(field->SelectedText(), "");
    Key(enEditKey::SELECT_ALL);
    Key(enEditKey::BACKSPACE);
    EXPECT_EQ(field->GetText(), "");
}

TEST_F(Field, TheLimitCountsCharactersAndCutsPasteAndSetText) {
    field->SetCharacterLimit(5);
    Type("Жёлт");  // four characters, eight bytes
    eng::Input::SetClipboardText("ый цвет");
    Key(enEditKey::PASTE);
    EXPECT_EQ(field->GetText(), "Жёлты");
    Type("x");  // full: nothing goes in, nothing changes
    EXPECT_EQ(field->GetText(), "Жёлты");
    Key(enEditKey::LEFT, true, 2);  // a selection frees its room for what replaces it
    Key(enEditKey::PASTE);
    EXPECT_EQ(field->GetText(), "Жёлый");
    EXPECT_TRUE(field->SetText("Александра").Ok());
    EXPECT_EQ(field->GetText(), "Алекс");
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->GetText(), "Але");
    EXPECT_EQ(changes.back(), "Але");
}

TEST_F(Field, InvalidUtf8IsRefusedWholeWhereverItComesFrom) {
    Type("ok");
    eng::LogCapture log;
    Type("a\xC3");  // cut in the middle of a character
    eng::Input::SetClipboardText("\xFF\xFE");
    Key(enEditKey::PASTE);
    eng::Input::PushComposition("\xE3\x81");
    world->RunFrames(1);
    EXPECT_EQ(field->GetText(), "ok");
    EXPECT_EQ(field->Composition(), "");
    EXPECT_EQ(log.Count("not valid UTF-8"), 3u);
    EXPECT_TRUE(log.Contains("input field 'name': pasted text refused, not valid UTF-8 at byte 0"));

    const eng::Status set = field->SetText("bad\x80");
    ASSERT_FALSE(set.Ok());
    EXPECT_EQ(set.ErrorMessage(), "input field 'name': text refused, not valid UTF-8 at byte 3");
    EXPECT_EQ(field->GetText(), "ok");  // kept
    EXPECT_EQ(changes, (std::vector<std::string>{"ok"}));
}

TEST_F(Field, CompositionShowsAtTheCaretUntilCommitted) {
    Type("ab");
    Key(enEditKey::LEFT);
    eng::Input::PushComposition("に");
    world->RunFrames(1);
    EXPECT_EQ(Shown(), "aにb");
    EXPECT_EQ(field->GetText(), "ab");  // not part of the text yet
    Key(enEditKey::BACKSPACE);          // the input method's, not the field's
    EXPECT_EQ(field->GetText(), "ab");
    eng::Input::PushComposition("にほ");
    eng::Input::PushText("日本");
    world->RunFrames(1);
    EXPECT_EQ(field->GetText(), "a日本b");
    EXPECT_EQ(Shown(), "a日本b");
    EXPECT_EQ(field->CaretPosition(), 3u);
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a日本b"}));
}

TEST_F(Field, CopyCutAndControlCharactersOfAPastedLine) {
    Type("one two");
    Key(enEditKey::LEFT, true, 3);
    Key(enEditKey::COPY);
    EXPECT_EQ(eng::Input::ClipboardText(), "two");
    EXPECT_EQ(field->GetText(), "one two");
    Key(enEditKey::CUT);
    EXPECT_EQ(field->GetText(), "one ");
    eng::Input::SetClipboardText("th\nree\t");
    Key(enEditKey::PASTE);
    EXPECT_EQ(field->GetText(), "one three");
}

TEST_F(Field, DirectionOverridesAreDroppedFromTypingCompositionAndSetText) {
    field->SetCharacterLimit(4);
    Type(
        "\xE2\x80\xAE"
        "ab");  // right-to-left override first
    EXPECT_EQ(field->GetText(), "ab");
    eng::Input::PushComposition(
        "\xE2\x81\xA7"
        "c");
    world->RunFrames(1);
    EXPECT_EQ(field->Composition(), "c");
    eng::Input::PushText(
        "\xE2\x81\xA7"
        "cdef");  // committed: the isolate takes no room
    world->RunFrames(1);
    EXPECT_EQ(field->GetText(), "abcd");
    EXPECT_TRUE(field->SetText("\xE2\x80\x8F\xC2\x85xyz").Ok());
    EXPECT_EQ(field->GetText(), "xyz");
}

TEST_F(Field, TapPlacesTheCaretDragSelectsAndATapElsewhereEndsTheEdit) {
    field->DeactivateInputField();
    ASSERT_TRUE(field->SetText("WWWW").Ok());
    world->RunFrames(1);
    eng::RenderQueue queue;
    ui->Draw(queue);  // lays the text out
    ASSERT_GT(field->textComponent->LaidOutSize().x, 0.0f);
    const float w = field->textComponent->LaidOutSize().x / 4;  // one W, in pixels (one pixel a unit)
    EXPECT_FALSE(eng::Input::TextEntryActive());

    eng::Input::PushPointer({eng::enPointerPhase::DOWN, -1, {100 + w * 1.4f, 160}});
    eng::Input::PushPointer({eng::enPointerPhase::UP, -1, {100 + w * 1.4f, 160}});
    world->RunFrames(1);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(eng::Input::TextEntryActive());
    EXPECT_EQ(field->CaretPosition(), 1u);  // before the middle of the second W

    eng::Input::PushPointer({eng::enPointerPhase::DOWN, -1, {100 + w * 0.6f, 160}});
    eng::Input::PushPointer({eng::enPointerPhase::MOVE, -1, {100 + w * 3.2f, 160}});
    eng::Input::PushPointer({eng::enPointerPhase::UP, -1, {100 + w * 3.2f, 160}});
    world->RunFrames(1);
    EXPECT_EQ(field->SelectionAnchor(), 1u);
    EXPECT_EQ(field->CaretPosition(), 3u);
    queue.Clear();
    ui->Draw(queue);
    // The selection is drawn once, behind the glyphs of the text child.
    size_t solid = 0;
    for (const eng::ScreenQuad& q : queue.ScreenQuads()) solid += q.colour == field->selectionColor;
    EXPECT_EQ(solid, 1u);

    eng::Input::PushPointer({eng::enPointerPhase::DOWN, -1, {900, 1500}});
    world->RunFrames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(eng::Input::TextEntryActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"", "WWWW"}));
    Type("zz");  // typing with no focus goes nowhere
    EXPECT_EQ(field->GetText(), "WWWW");
}

TEST_F(Field, EnterEndsTheEditAndOnlyOneFieldHasTheFocus) {
    eng::RectTransform* otherRect = Rect("other", nullptr, {100, 400}, {800, 120});
    auto* other = otherRect->Object().AddComponent<eng::InputField>();
    world->RunFrames(1);
    other->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(eng::Input::TextEntryActive());
    Type("b");
    EXPECT_EQ(other->GetText(), "b");
    EXPECT_EQ(field->GetText(), "");
    eng::Input::PushEditKey(enEditKey::ENTER);
    eng::Input::PushText("lost");  // after Enter: the field no longer takes it
    world->RunFrames(1);
    EXPECT_FALSE(other->IsFocused());
    EXPECT_EQ(other->GetText(), "b");
    EXPECT_FALSE(eng::Input::TextEntryActive());
}

}  // namespace

namespace {

TEST_F(Field, ALongTextScrollsToKeepTheCaretInViewAndNothingShowsOutside) {
    EXPECT_NE(field->GetComponent<eng::RectMask>(), nullptr);
    Type(std::string(40, 'W'));  // far wider than the 800-unit field
    const auto drawn = [&] {
        eng::RenderQueue queue;
        ui->Draw(queue);
        return queue.ScreenQuads();
    };
    std::vector<eng::ScreenQuad> quads = drawn();
    quads = drawn();  // the text follows the field's scroll from the frame it is set
    float right = 0.0f;
    for (const eng::ScreenQuad& q : quads) {
        for (const glm::vec2& c : q.corners) {
            EXPECT_GE(c.x, 100.0f);  // all within the field's box, x 100..900
            EXPECT_LE(c.x, 900.0f);
        }
        if (q.colour == field->caretColor) right = q.corners[1].x;
    }
    EXPECT_GT(right, 850.0f);  // the caret at the end, at the right edge
    Key(enEditKey::HOME);
    quads = drawn();
    quads = drawn();
    for (const eng::ScreenQuad& q : quads)
        if (q.colour == field->caretColor) {
            EXPECT_LT(q.corners[0].x, 110.0f);  // back at the start
        }
    field->DeactivateInputField();
    drawn();
    EXPECT_EQ(field->textComponent->scrollX, 0.0f);
}

}  // namespace

namespace {

TEST_F(Field, TheCaretBlinksAndShowsAtOnceAfterAKey) {
    Type("ab");
    const auto caretShown = [&] {
        eng::RenderQueue queue;
        ui->Draw(queue);
        for (const eng::ScreenQuad& q : queue.ScreenQuads())
            if (q.colour == field->caretColor) return true;
        return false;
    };
    EXPECT_TRUE(caretShown());
    world->RunFrames(40);  // 0.67 s: into the blink's dark half (0.59..1.18 s at 0.85 a second)
    EXPECT_FALSE(caretShown());
    Key(enEditKey::LEFT);
    EXPECT_TRUE(caretShown());
    field->caretBlinkRate = 0.0f;
    world->RunFrames(40);
    EXPECT_TRUE(caretShown());
}

}  // namespace

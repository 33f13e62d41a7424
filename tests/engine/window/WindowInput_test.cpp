/*
 * Feeds hand-made window events through the window input layer and checks what the engine's static
 * input calls then report. Each test applies a batch and begins a frame, after which key states,
 * axes and text edits are read. The text entry switch decides where a press goes: to the game's
 * keys while it is off, to the list of edits while it is on. It must therefore be set before the
 * batch is applied.
 */
#include "engine/window/WindowInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/input/Input.h"

namespace {

eng::WindowEvent Key(eng::enScancode code, bool down = true, bool ctrl = false, bool shift = false,
                     bool repeat = false) {
    eng::WindowEvent e;
    e.type = down ? eng::enWindowEventType::KEY_DOWN : eng::enWindowEventType::KEY_UP;
    e.key = code;
    e.ctrl = ctrl, e.shift = shift, e.repeat = repeat;
    return e;
}

// Each case runs on a fresh input state.
class WindowTyping : public ::testing::Test {
protected:
    // The static input calls work on the bound state, so it is bound before a test uses them and
    // unbound before this fixture, which owns it, is destroyed.
    void SetUp() override { eng::Input::Bind(&state); }
    void TearDown() override { eng::Input::Bind(nullptr); }
    void Apply(const std::vector<eng::WindowEvent>& events) {
        // The events go in before the frame begins, so the tests read them as this frame's presses
        // and edits.
        input.Apply(events, 960);
        eng::Input::BeginFrame();
    }
    eng::Input::State state;
    eng::WindowInput input;
};

TEST_F(WindowTyping, WithoutAFocusedFieldKeysAreTheGamesAlone) {
    Apply({Key(eng::enScancode::SPACE), Key(eng::enScancode::A)});
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::enKey::SPACE));
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(eng::Input::TextEditsThisFrame().empty());
}

TEST_F(WindowTyping, AFocusedFieldTakesEditingKeysWithRepeatsAndTheGameHearsNothing) {
    eng::Input::SetTextEntryActive(true);
    // Seven presses give five edits: the plain space and 'a' add none, since characters arrive as
    // text events, while Ctrl+A, both backspaces, Shift+Home and Ctrl+V add one each.
    Apply({Key(eng::enScancode::SPACE), Key(eng::enScancode::A), Key(eng::enScancode::A, true, true),
           Key(eng::enScancode::BACKSPACE), Key(eng::enScancode::BACKSPACE, true, false, false, true),
           Key(eng::enScancode::HOME, true, false, true), Key(eng::enScancode::V, true, true)});
    EXPECT_FALSE(eng::Input::GetKeyDown(eng::enKey::SPACE));  // a space in a name takes no screenshot
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.0f);       // nor does an 'a' steer
    const std::vector<eng::TextEditEvent>& edits = eng::Input::TextEditsThisFrame();
    // Stops the test on a wrong count, as the lines below index the list.
    ASSERT_EQ(edits.size(), 5u);
    EXPECT_EQ(edits[0].key, eng::enEditKey::SELECT_ALL);
    EXPECT_EQ(edits[1].key, eng::enEditKey::BACKSPACE);
    EXPECT_EQ(edits[2].key, eng::enEditKey::BACKSPACE);  // the held key's repeat
    EXPECT_EQ(edits[3].key, eng::enEditKey::HOME);
    EXPECT_TRUE(edits[3].shift);
    EXPECT_EQ(edits[4].key, eng::enEditKey::PASTE);

    // A key held when the field took the focus is released normally: it does not stick.
    eng::Input::SetTextEntryActive(false);
    Apply({Key(eng::enScancode::D)});
    eng::Input::SetTextEntryActive(true);
    // The press reached the game but the release comes while the field has the focus. If releases
    // were withheld like presses, D would stay down and keep steering.
    Apply({Key(eng::enScancode::D, false)});
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(eng::Input::GetKey(eng::enKey::D));
}

TEST_F(WindowTyping, TextAndCompositionArriveInOrder) {
    eng::WindowEvent text, editing;
    text.type = eng::enWindowEventType::TEXT_INPUT;
    editing.type = eng::enWindowEventType::TEXT_EDITING;
    std::snprintf(editing.text, sizeof editing.text, "%s", "に");
    std::snprintf(text.text, sizeof text.text, "%s", "日");
    Apply({editing, text});
    const std::vector<eng::TextEditEvent>& edits = eng::Input::TextEditsThisFrame();
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].kind, eng::TextEditEvent::enKind::COMPOSITION);
    EXPECT_EQ(edits[0].text, "に");
    EXPECT_EQ(edits[1].kind, eng::TextEditEvent::enKind::TEXT);
    EXPECT_EQ(edits[1].text, "日");
    EXPECT_EQ(eng::Input::TextThisFrame(), "日");
}

}  // namespace

/*
 * Collects input between frames and hands it to readers one frame at a time. Key presses,
 * pointers, text and edits wait in pending buffers until BeginFrame makes them current, while axes
 * and held keys are written straight into the values that are read. All of it lives in the bound
 * State, but the text entry host is shared by every State.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {
Input::State fallbackState;
Input::State* boundState = &fallbackState;
TextEntryHost* textHost = nullptr;
std::size_t Index(enKey key) {
    return static_cast<std::size_t>(key);
}
}  // namespace

Input::State& Input::Current() {
    return *boundState;
}
// The state is not owned, so it must stay alive until another is bound. Null returns to the
// fallback, so Current has a state to give even before the first Bind.
void Input::Bind(State* state) {
    boundState = state ? state : &fallbackState;
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return Current().horizontal;
    if (name == "Vertical") return Current().vertical;
    return 0.0f;
}

bool Input::GetKeyDown(enKey key) {
    return Current().downThisFrame[Index(key)];
}
bool Input::GetKey(enKey key) {
    return Current().held[Index(key)];
}
const std::vector<PointerEvent>& Input::PointerEvents() {
    return Current().pointers;
}
const std::string& Input::TextThisFrame() {
    return Current().text;
}

// Unknown names are ignored; 1.5 is stored as 1.
void Input::SetAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (name == "Horizontal") Current().horizontal = value;
    if (name == "Vertical") Current().vertical = value;
}

// A flag, not a count: two presses before the next BeginFrame read as one. The held state is left
// alone.
void Input::PressKey(enKey key) {
    Current().pendingDown[Index(key)] = true;
}
void Input::SetKeyHeld(enKey key, bool held) {
    Current().held[Index(key)] = held;
}
void Input::PushPointer(const PointerEvent& event) {
    Current().pendingPointers.push_back(event);
}
// The same text goes to both the plain string and the ordered edits, so a reader should use one of
// them, not both.
void Input::PushText(std::string_view utf8) {
    Current().pendingText.append(utf8);
    TextEditEvent e;
    e.text = utf8;
    Current().pendingEdits.push_back(std::move(e));
}
void Input::PushComposition(std::string_view utf8) {
    TextEditEvent e;
    e.kind = TextEditEvent::enKind::COMPOSITION;
    e.text = utf8;
    Current().pendingEdits.push_back(std::move(e));
}
void Input::PushEditKey(enEditKey key, bool shift) {
    TextEditEvent e;
    e.kind = TextEditEvent::enKind::KEY;
    e.key = key;
    e.shift = shift;
    Current().pendingEdits.push_back(std::move(e));
}
const std::vector<TextEditEvent>& Input::TextEditsThisFrame() {
    return Current().edits;
}

void Input::SetTextEntryActive(bool active) {
    // The host hears only real changes, not repeated calls.
    if (Current().textEntryActive == active) return;
    Current().textEntryActive = active;
    if (textHost) textHost->SetTextInputActive(active);
}
bool Input::TextEntryActive() {
    return Current().textEntryActive;
}
std::string Input::ClipboardText() {
    return textHost ? textHost->ClipboardText() : Current().clipboard;
}
void Input::SetClipboardText(const std::string& utf8) {
    if (textHost)
        textHost->SetClipboardText(utf8);
    else
        Current().clipboard = utf8;
}
void Input::SetTextInputArea(const glm::vec2& min, const glm::vec2& max) {
    if (textHost) textHost->SetTextInputArea(min, max);
}
void Input::BindTextEntryHost(TextEntryHost* host) {
    textHost = host;
    // A field may have taken the focus before this host was bound, so the host is told the current
    // state at once.
    if (host) host->SetTextInputActive(Current().textEntryActive);
}

// Run once per frame before anything reads: a second call would replace the frame's events with
// the empty pending ones.
void Input::BeginFrame() {
    State& s = Current();
    s.downThisFrame = s.pendingDown;
    s.pendingDown.fill(false);
    s.pointers.swap(s.pendingPointers);  // swapping keeps both buffers' capacity: no allocation
    // After the swap this buffer holds last frame's events, which would come back next frame if
    // not cleared.
    s.pendingPointers.clear();
    s.text.swap(s.pendingText);
    s.pendingText.clear();
    s.edits.swap(s.pendingEdits);
    s.pendingEdits.clear();
}

}  // namespace eng

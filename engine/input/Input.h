#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

// Keys the game and the developer tools ask for; the window layer maps physical keys (by
// scancode, so WASD works on any layout) onto these.
enum class enKey : uint8_t {
    NONE,
    SPACE,
    ESCAPE,
    ENTER,
    BACKSPACE,
    F11,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    A,
    D,
    G,
    J,
    L,
    S,
    W,
    COUNT
};

// Editing keys a focused text field hears, with their repeats while held. Shortcuts arrive as
// their own keys (the window maps Ctrl+C to COPY, ...), so a field needs no keyboard layout.
enum class enEditKey : uint8_t {
    LEFT,
    RIGHT,
    HOME,
    END,
    BACKSPACE,
    DELETE,
    ENTER,
    ESCAPE,
    SELECT_ALL,
    COPY,
    CUT,
    PASTE,
};

// One step of typing, in the order it happened: committed text, the input method's composition
// so far (empty when it ends without committing), or an editing key.
struct TextEditEvent {
    enum class enKind : uint8_t { TEXT, COMPOSITION, KEY };
    enKind kind = enKind::TEXT;
    std::string text;  // TEXT and COMPOSITION: UTF-8 as the window received it, not yet checked
    enEditKey key = enEditKey::LEFT;
    bool shift = false;  // KEY: extends the selection
};

// Where text entry and the clipboard really happen: the window's system, or nothing headless.
class TextEntryHost {
public:
    virtual ~TextEntryHost() = default;
    // On while a text field has the focus: the input method and on-screen keyboards work only then.
    virtual void SetTextInputActive(bool active) = 0;
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& utf8) = 0;
    // Where the focused field is (framebuffer pixels, origin bottom-left), so the input method
    // shows its candidates beside it.
    virtual void SetTextInputArea(const glm::vec2& min, const glm::vec2& max) = 0;
};

enum class enPointerPhase : uint8_t { DOWN, MOVE, UP };

// One press, drag or release of a mouse button or a finger, in window pixels (origin bottom-left).
struct PointerEvent {
    enPointerPhase phase = enPointerPhase::DOWN;
    int pointerId = 0;  // -1 for the mouse, finger ids otherwise
    glm::vec2 position{0.0f};
};

// Input of the current frame. The window layer (or a test, or the autopilot) writes into it
// between frames; game code reads it during the frame. Injected and real input share one path.
class Input {
public:
    struct State {
        std::array<bool, static_cast<std::size_t>(enKey::COUNT)> downThisFrame{};
        std::array<bool, static_cast<std::size_t>(enKey::COUNT)> pendingDown{};
        std::array<bool, static_cast<std::size_t>(enKey::COUNT)> held{};
        float horizontal = 0.0f;
        float vertical = 0.0f;
        std::vector<PointerEvent> pendingPointers;
        std::vector<PointerEvent> pointers;  // this frame's pointer events, in arrival order
        std::string pendingText;
        std::string text;  // text typed during this frame (UTF-8)
        std::vector<TextEditEvent> pendingEdits;
        std::vector<TextEditEvent> edits;  // this frame's typing, in order
        bool textEntryActive = false;
        std::string clipboard;  // the clipboard when no host is bound (headless runs, tests)
    };

    // Axes "Horizontal" and "Vertical", in [-1, 1]; any other name reads 0.
    static float GetAxis(std::string_view name);
    static bool GetKeyDown(enKey key);  // pressed during this frame
    static bool GetKey(enKey key);      // held
    static const std::vector<PointerEvent>& PointerEvents();
    static const std::string& TextThisFrame();
    static const std::vector<TextEditEvent>& TextEditsThisFrame();

    // Writers, used between frames by the window layer, tests and the autopilot.
    static void SetAxis(std::string_view name, float value);
    static void PressKey(enKey key);  // counts as pressed during the next frame
    static void SetKeyHeld(enKey key, bool held);
    static void PushPointer(const PointerEvent& event);
    static void PushText(std::string_view utf8);  // also a TEXT edit
    static void PushComposition(std::string_view utf8);
    static void PushEditKey(enEditKey key, bool shift = false);

    // Text entry: a focused field switches it on; while on, the window sends keys to the field
    // alone, so typing a name does not also steer or press the game's keys.
    static void SetTextEntryActive(bool active);
    static bool TextEntryActive();
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& utf8);
    static void SetTextInputArea(const glm::vec2& min, const glm::vec2& max);
    // The window binds itself while it exists; null goes back to the in-process clipboard.
    static void BindTextEntryHost(TextEntryHost* host);

    // Called by the world at the start of each frame: pending input becomes this frame's input.
    static void BeginFrame();

    static State& Current();
    static void Bind(State* state);
};

}  // namespace eng

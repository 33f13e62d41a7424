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
    };

    // Axes "Horizontal" and "Vertical", in [-1, 1]; any other name reads 0.
    static float GetAxis(std::string_view name);
    static bool GetKeyDown(enKey key);  // pressed during this frame
    static bool GetKey(enKey key);      // held
    static const std::vector<PointerEvent>& PointerEvents();
    static const std::string& TextThisFrame();

    // Writers, used between frames by the window layer, tests and the autopilot.
    static void SetAxis(std::string_view name, float value);
    static void PressKey(enKey key);  // counts as pressed during the next frame
    static void SetKeyHeld(enKey key, bool held);
    static void PushPointer(const PointerEvent& event);
    static void PushText(std::string_view utf8);

    // Called by the world at the start of each frame: pending input becomes this frame's input.
    static void BeginFrame();

    static State& Current();
    static void Bind(State* state);
};

}  // namespace eng

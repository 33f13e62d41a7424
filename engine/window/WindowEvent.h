#pragma once
// Plain records of what the window saw during one poll. No SDL types leak out, so the input layer and
// tests can build and consume these without a display.

#include <cstdint>

namespace eng {

// Physical key positions (USB HID usage numbers), independent of the keyboard layout: WASD stays WASD
// on any layout. Only the keys the game reads have names; any other code still arrives as a number.
enum class enScancode : int32_t {
    UNKNOWN = 0,
    A = 4,
    C = 6,
    D = 7,
    G = 10,
    J = 13,
    L = 15,
    S = 22,
    V = 25,
    W = 26,
    X = 27,
    NUM_1 = 30,
    NUM_0 = 39,
    RETURN = 40,
    ESCAPE = 41,
    BACKSPACE = 42,
    TAB = 43,
    SPACE = 44,
    F1 = 58,
    F11 = 68,
    F12 = 69,
    HOME = 74,
    DELETE = 76,
    END = 77,
    RIGHT = 79,
    LEFT = 80,
    DOWN = 81,
    UP = 82,
};

enum class enWindowEventType : uint8_t {
    QUIT,
    RESIZED,          // width/height: new window size; drawableWidth/Height: new framebuffer size
    KEY_DOWN,         // key, repeat
    KEY_UP,           // key
    TEXT_INPUT,       // text: UTF-8, zero-terminated
    TEXT_EDITING,     // text: the input method's composition so far (empty: it ended), zero-terminated
    POINTER_DOWN,     // pointer
    POINTER_MOVE,     // pointer (mouse moves arrive with or without a pressed button)
    POINTER_UP,       // pointer
    WHEEL,            // wheelY: notches, positive away from the user
    PAD_ADDED,        // pad.device
    PAD_REMOVED,      // pad.device
    PAD_AXIS,         // pad.device, pad.axis, pad.value
    PAD_BUTTON_DOWN,  // pad.device, pad.button
    PAD_BUTTON_UP,    // pad.device, pad.button
};

enum class enPadAxis : uint8_t { LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, TRIGGER_LEFT, TRIGGER_RIGHT };

// Mouse and touch alike. Positions are window pixels with the origin at the top-left corner (as the OS
// reports them); multiply by DrawableScale() for framebuffer pixels, flip y for a bottom-left origin.
struct WindowPointer {
    static constexpr int64_t MOUSE = -1;  // id of the mouse; touches carry their finger id
    int64_t id = MOUSE;
    float x = 0, y = 0;
    float dx = 0, dy = 0;  // motion since the last event of this pointer, window pixels
    uint8_t button = 1;    // 1 left, 2 middle, 3 right; touches report 1
    bool touch = false;
};

struct WindowPad {
    int32_t device = 0;  // stable id for the life of the connection
    enPadAxis axis = enPadAxis::LEFT_X;
    float value = 0;     // sticks -1..1 (y positive down, as the pad reports), triggers 0..1
    uint8_t button = 0;  // 0 south (A), 1 east (B), 2 west (X), 3 north (Y), then the rest in SDL order
};

struct WindowEvent {
    enWindowEventType type = enWindowEventType::QUIT;
    enScancode key = enScancode::UNKNOWN;
    bool repeat = false;
    bool shift = false, ctrl = false;  // modifiers held with a key
    char text[32] = {};
    WindowPointer pointer;
    WindowPad pad;
    float wheelY = 0;
    int width = 0, height = 0;
    int drawableWidth = 0, drawableHeight = 0;
};

}  // namespace eng

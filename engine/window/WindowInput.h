#pragma once
// Feeds the window's events into the engine's input state: named keys, the "Horizontal" and
// "Vertical" axes (arrows, WASD, game pad left stick), pointers and typed text.

#include <span>

#include "engine/window/WindowEvent.h"

namespace eng {

class WindowInput {
public:
    // Call between frames with one poll's events. windowHeight flips pointer y to a bottom-left origin;
    // pixelScale (drawable over window pixels) puts pointers in the framebuffer's pixels, where the
    // user interface and the camera measure, also on HiDPI screens.
    void Apply(std::span<const WindowEvent> events, int windowHeight, float pixelScale = 1.0f);

    static constexpr float STICK_DEAD_ZONE = 0.2f;  // stick travel ignored around the centre

private:
    void UpdateAxes();

    bool left_ = false, right_ = false, up_ = false, down_ = false;
    float stickX_ = 0, stickY_ = 0;
    int stickDevice_ = -1;  // the pad whose stick drives the axes: the last one moved
};

}  // namespace eng

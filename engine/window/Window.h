#pragma once
// The desktop window: one SDL window with an OpenGL 3.3 core context, its event pump and frame pacing.
// Headless runs never create one; they use the null renderer instead.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Result.h"
#include "engine/window/WindowEvent.h"

namespace eng {

struct WindowSettings {
    int width = 540;  // window size in window pixels (portrait phone layout by default)
    int height = 960;
    std::string title = "Throng";
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = false;
};

class Window {
public:
    // Opens the window and makes its GL 3.3 core context current. Fails with a one-line reason when
    // there is no display or no such context (the caller adds how to run without one).
    static Result<std::unique_ptr<Window>> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends every pending event to `out` (the caller clears it). F11 also toggles full screen here;
    // a resize updates the sizes below before its event is appended.
    void PollEvents(std::vector<WindowEvent>& out);
    void SwapBuffers();

    int Width() const;  // window pixels
    int Height() const;
    int DrawableWidth() const;  // framebuffer pixels; larger than Width() on HiDPI screens
    int DrawableHeight() const;
    float DrawableScale() const;  // DrawableWidth() / Width()

    bool Fullscreen() const;
    void SetFullscreen(bool on);
    bool VSync() const;
    void SetVSync(bool on);  // falls back to off when the driver refuses
    // 0 = unpaced. PaceFrame() sleeps until 1/fps has passed since its previous return.
    int TargetFrameRate() const;
    void SetTargetFrameRate(int fps);
    void PaceFrame();

    // While disabled the desktop keeps its screen saver and sleep off (the game holds it off while running).
    void SetScreenSaverEnabled(bool on);
    void StartTextInput();
    void StopTextInput();
    void SetTitle(const std::string& title);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/StateTrace.h"
#include "engine/platform/Result.h"
#include "engine/window/Window.h"
#include "engine/window/WindowEvent.h"
#include "engine/window/WindowInput.h"

namespace eng {
class World;
class Window;
class RenderService;
}  // namespace eng

namespace app {

// Runs one frame of the world: headless with a fixed 1/60 s, or in the window with drawing and
// pacing. A player's window steps by real time with the window's input. Autoplay in a window steps
// by the same fixed 1/60 s as headless and takes no input but closing, so a seeded match plays
// exactly as it does headless while it is watched; the pacing keeps it at real speed when the
// drawing keeps up, and slows it otherwise.
class FrameDriver {
public:
    // Opens the window and its renderer unless the options say headless; fails with the reason
    // and how to run without a window.
    static eng::Result<std::unique_ptr<FrameDriver>> Create(eng::World& world, const Options& options);
    ~FrameDriver();

    // One frame; false once the player closed the window.
    bool Step();
    // Writes the last drawn frame as PNG; fails with the reason when it cannot.
    eng::Status Screenshot(const std::string& path);

private:
    FrameDriver(eng::World& world, bool headless, bool fixedStep)
        : world_(world), headless_(headless), fixedStep_(fixedStep) {}

    eng::World& world_;
    bool headless_;
    bool fixedStep_;  // the simulation steps 1/60 s a frame whatever the wall clock did
    std::unique_ptr<eng::Window> window_;
    eng::RenderService* render_ = nullptr;
    eng::WindowInput input_;
    std::vector<eng::WindowEvent> events_;
    double lastTime_ = 0.0;
    std::optional<StateTrace> trace_;  // --trace-state
};

}  // namespace app

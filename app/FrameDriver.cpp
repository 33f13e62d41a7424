/*
 * Sets up the services a run needs and then advances the world one frame per Step. Create decides
 * between a null renderer without a window and a GL renderer in one, and fixes whether time is
 * stepped or measured. In a window, Step handles events, steps the world, swaps buffers and paces,
 * in that order. The world owns the render service, so it must outlive the driver's use of
 * render_.
 */
#include "app/FrameDriver.h"

#include <chrono>

#include "engine/audio/AudioService.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"
#include "engine/window/WindowInput.h"

namespace app {
namespace {
constexpr float FIXED_FRAME = 1.0f / 60.0f;
constexpr int FIXED_FRAME_RATE = 60;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

eng::Result<std::unique_ptr<FrameDriver>> FrameDriver::Create(eng::World& world, const Options& options) {
    std::unique_ptr<FrameDriver> driver(new FrameDriver(world, options.headless, options.headless || options.autoplay));
    // The trace goes to stderr, apart from anything written to stdout.
    if (options.traceState) driver->trace_.emplace(stderr);
    if (options.headless) {
        world.AddService<eng::AudioService>(eng::AudioService::Options{false});  // silent, no device
        driver->render_ = &world.AddService<eng::RenderService>(eng::CreateNullRenderer());
        driver->render_->SetDrawing(false);  // no window: nobody sees the frame
        return driver;
    }
    auto withHint = [](const std::string& reason) {
        return eng::Fail(
            reason + ". To play without a window run `throng --headless --autoplay`, or start it under `xvfb-run`.");
    };
    eng::Result<std::unique_ptr<eng::Window>> window = eng::Window::Create(eng::WindowSettings{});
    if (!window) return withHint(window.ErrorMessage());
    driver->window_ = std::move(*window);
    // Window and renderer are both made before any service is added, so a failure leaves the world
    // without half a set.
    eng::Result<std::unique_ptr<eng::Renderer>> made = eng::CreateGlRenderer();
    if (!made) return withHint(made.ErrorMessage());
    std::unique_ptr<eng::Renderer> gl = std::move(*made);
    // A window plays sound when the machine has a device, and runs silent otherwise.
    world.AddService<eng::AudioService>(eng::AudioService::Options{true});
    driver->render_ = &world.AddService<eng::RenderService>(std::move(gl));
    driver->render_->SetOutputSize(driver->window_->DrawableWidth(), driver->window_->DrawableHeight());
    // Starts the clock here; from the initial 0 the first frame would measure all the time since
    // the steady clock's epoch.
    driver->lastTime_ = Now();
    return driver;
}

FrameDriver::~FrameDriver() = default;

bool FrameDriver::Step() {
    if (headless_) {
        world_.Step(FIXED_FRAME);
        if (trace_) trace_->AfterFrame(world_);
        return true;
    }
    events_.clear();
    window_->PollEvents(events_);
    for (const auto& e : events_) {
        // Leaves before the world is stepped, so the frame in which the window closes does not
        // count.
        if (e.type == eng::enWindowEventType::QUIT) return false;
    }
    // A replay takes no keys or pointers: a stray click must not change the match being watched.
    if (!fixedStep_) input_.Apply(events_, window_->Height(), window_->DrawableScale());
    // Read again every frame, before the step, so that a resized window is drawn at its new size.
    render_->SetOutputSize(window_->DrawableWidth(), window_->DrawableHeight());
    const double now = Now();
    const float elapsed = static_cast<float>(now - lastTime_);
    // Updated under a fixed step too, where elapsed goes unused.
    lastTime_ = now;
    world_.Step(fixedStep_ ? FIXED_FRAME : elapsed);
    if (trace_) trace_->AfterFrame(world_);
    window_->SwapBuffers();
    // A fixed step must be paced at the matching 60 frames a second to run at real speed;
    // otherwise the world names its own rate.
    window_->SetTargetFrameRate(fixedStep_ ? FIXED_FRAME_RATE : world_.TargetFrameRate());
    window_->PaceFrame();
    return true;
}

eng::Status FrameDriver::Screenshot(const std::string& path) {
    // Create sets render_ on both of its successful paths, so it is not null here.
    return render_->CaptureScreenshot(path, 1);
}

}  // namespace app

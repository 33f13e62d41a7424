// Frames per wall second of a windowed classic match on the default city, as the autoplay plays
// it, at 540 × 960 under a display (xvfb-run with Mesa's software renderer here), and where each
// frame's time goes:
//   BM_WindowedMatch/N/VIEW   N people (maxNeutralOnScene); VIEW 0 is the game's own camera, VIEW 1
//                             pulls the camera back until the whole city, and so every person, is on
//                             screen.
//   BM_QueuedMatch/N/VIEW     the same frames with the null renderer and no window: what the draw
//                             phase costs before GL (every component's submission, the people's
//                             poses and batches, the interface's quads). draw_ms of the windowed
//                             run minus this one's is the GL backend's share.
// Counters, milliseconds a frame: fixed_ms (input, start hooks, fixed steps: physics, crowd rules),
// services_ms (the services' frame-begin work, e.g. the user interface's event system),
// update_ms (frame hooks, routines, late frame), draw_ms (the draw phase: scene and user interface
// queued and sent to GL), end_ms (end-of-frame routines, destroys), swap_ms (the buffer swap, where
// the software renderer finishes rasterising), ui_ms (the part of draw_ms that queues the user
// interface, when the scene has one). instances = instanced items (people, their shadows, effects)
// sent to the renderer in the last frame; nothing is culled before the GPU, so every person counts.
// Without a display the benchmark reports an error and skips.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Autopilot.h"
#include "app/MatchSession.h"
#include "app/ScreenTaps.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/ui/UiService.h"
#include "engine/window/Window.h"
#include "engine/window/WindowEvent.h"
#include "game/core/SaveManager.h"
#include "game/scene/MatchScene.h"
#include "game/scene/SceneData.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FRAME = 1.0f / 60.0f;
constexpr float WHOLE_CITY_ZOOM = 5.5f;  // camera offset factor that brings the 200 × 200 city into view

// Marks the frame loop's phase boundaries from inside it: one probe is the world's first service,
// one its last, so their hooks run just before and just after every other service's.
struct PhaseProbe : eng::WorldService {
    Clock::time_point frameBegin, draw;
    void OnFrameBegin() override { frameBegin = Clock::now(); }
    void OnDraw() override { draw = Clock::now(); }
};

// Accumulated seconds of each phase.
struct PhaseTotals {
    double fixed = 0, services = 0, update = 0, draw = 0, end = 0, swap = 0, ui = 0;
};

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Plays frames of a match on WINDOW's GL renderer, or with the null renderer when WINDOW is null.
void RunMatchFrames(benchmark::State& state, eng::Window* window, std::unique_ptr<eng::Renderer> renderer) {
    eng::Log::SetQuiet(true);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("throng-bench-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    static_cast<void>(eng::PlatformPreferences().Open(eng::PreferenceStore::PathIn(folder)));
    static_cast<void>(eng::PlatformPreferences().DeleteAll());
    game::SaveManager::isDeleteObject = false;
    eng::Random::InitState(5);

    eng::Result<game::SceneData> loaded = game::LoadSceneData(THRONG_DATA_DIR "/city.json");
    if (!loaded) {
        state.SkipWithError(loaded.ErrorMessage().c_str());
        return;
    }
    game::SceneData data = *loaded;
    const int people = static_cast<int>(state.range(0));
    data.population.maxNeutralOnScene = people;
    if (state.range(1) == 1) data.camera.offset *= WHOLE_CITY_ZOOM;

    {
        eng::World world;
        PhaseProbe& first = world.AddService<PhaseProbe>();
        eng::RenderService& render = world.AddService<eng::RenderService>(std::move(renderer));
        if (window != nullptr) render.SetOutputSize(window->DrawableWidth(), window->DrawableHeight());
        game::RegisterMatchScene(world, data);
        world.LoadScene(game::MATCH_SCENE);
        PhaseProbe& last = world.AddService<PhaseProbe>();  // after every service the scene added

        std::vector<eng::WindowEvent> events;
        auto frame = [&](PhaseTotals* totals) {
            events.clear();
            if (window != nullptr) window->PollEvents(events);
            const Clock::time_point start = Clock::now();
            world.Step(FRAME);
            const Clock::time_point stepped = Clock::now();
            if (window != nullptr) window->SwapBuffers();
            if (totals == nullptr) return;
            totals->fixed += Seconds(start, first.frameBegin);
            totals->services += Seconds(first.frameBegin, last.frameBegin);
            totals->update += Seconds(last.frameBegin, first.draw);
            totals->draw += Seconds(first.draw, last.draw);
            totals->end += Seconds(last.draw, stepped);
            totals->swap += Seconds(stepped, Clock::now());
        };
        world.CreateObject("Autopilot")->AddComponent<app::Autopilot>();
        for (int f = 0; f < app::MatchSession::MENU_FRAMES; ++f) frame(nullptr);
        app::StartFromMenu(app::enMatchMode::CLASSIC, [&] { frame(nullptr); });
        for (int f = 0; f < 180; ++f) frame(nullptr);  // the population fills up

        PhaseTotals totals;
        if (auto* ui = world.GetService<eng::UiService>()) {
            // The same overlay the interface installs, timed.
            render.SetOverlay([ui, &totals](eng::RenderQueue& queue) {
                const Clock::time_point start = Clock::now();
                ui->Draw(queue);
                totals.ui += Seconds(start, Clock::now());
            });
        }
        for (auto _ : state) frame(&totals);

        const double n = static_cast<double>(state.iterations());
        state.counters["people"] = people;
        state.counters["instances"] = render.FrameStats().instances;
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["fixed_ms"] = totals.fixed * 1000.0 / n;
        state.counters["services_ms"] = totals.services * 1000.0 / n;
        state.counters["update_ms"] = totals.update * 1000.0 / n;
        state.counters["draw_ms"] = totals.draw * 1000.0 / n;
        state.counters["end_ms"] = totals.end * 1000.0 / n;
        state.counters["swap_ms"] = totals.swap * 1000.0 / n;
        state.counters["ui_ms"] = totals.ui * 1000.0 / n;
    }
    eng::PlatformPreferences().Close();
    std::filesystem::remove_all(folder);
}

void BM_WindowedMatch(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1080x1920x24\"");
        return;
    }
    auto window = eng::Window::Create(eng::WindowSettings{});  // 540 × 960
    auto renderer = window ? eng::CreateGlRenderer()
                           : eng::Result<std::unique_ptr<eng::Renderer>>(eng::Fail(window.ErrorMessage()));
    if (!renderer) {
        state.SkipWithError(renderer.ErrorMessage().c_str());
        return;
    }
    RunMatchFrames(state, window->get(), std::move(*renderer));
}

void BM_QueuedMatch(benchmark::State& state) {
    RunMatchFrames(state, nullptr, eng::CreateNullRenderer());
}

void MatchArgs(benchmark::internal::Benchmark* b) {
    b->Args({500, 0})->Args({2000, 0})->Args({500, 1})->Args({2000, 1});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
}
BENCHMARK(BM_WindowedMatch)->Apply(MatchArgs);
BENCHMARK(BM_QueuedMatch)->Apply(MatchArgs);

}  // namespace

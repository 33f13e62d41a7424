// Frames per wall second of a windowed city scene with 500 and 2,000 animated people, drawn through
// the scene components and the GL backend (Mesa's software renderer under xvfb-run here). Without a
// display the benchmark reports an error and skips.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/render/procedural/CarBuilder.h"
#include "engine/render/procedural/PersonBuilder.h"
#include "engine/render/procedural/SampleCity.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/render/scene/Text3D.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

namespace {

using namespace eng;

// Everything before the loop is untimed setup. The library may call this function several times
// while it settles the iteration count, and each call builds its own window and scene.
void BM_WindowedCrowdFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return has to follow it.
        state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1080x1920x24\"");
        return;
    }
    auto opened = Window::Create(WindowSettings{});
    // A failed window passes its message on into the renderer's result, so the one check below
    // covers both steps.
    auto made = opened ? CreateGlRenderer() : Result<std::unique_ptr<Renderer>>(Fail(opened.ErrorMessage()));
    if (!made) {
        state.SkipWithError(made.ErrorMessage().c_str());
        return;
    }
    // Declared before the world, so it is destroyed after it: locals die in reverse order, and the
    // window outlasts the renderer handed to the service.
    std::unique_ptr<Window> window = std::move(*opened);
    std::unique_ptr<Renderer> renderer = std::move(*made);
    World world;
    RenderService& service = world.AddService<RenderService>(std::move(renderer));
    service.SetOutputSize(window->DrawableWidth(), window->DrawableHeight());

    SceneObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform.SetPosition({0, 24, -26});
    cam->transform.LookAt({0, 0, 2});
    cam->AddComponent<CameraComponent>();
    world.CreateObject("City")->AddComponent<MeshRenderer>()->mesh =
        service.GetRenderer().CreateMesh(BuildCity(SampleCityBlock()));
    SceneObject* car = world.CreateObject("Car");
    car->transform.SetPosition({4, 0, -2});
    car->AddComponent<MeshRenderer>()->mesh = service.GetRenderer().CreateMesh(BuildCar({0.95f, 0.25f, 0.2f, 1}));

    const int people = static_cast<int>(state.range(0));
    const int skins = static_cast<int>(PersonSkins().size());
    for (int i = 0; i < people; ++i) {
        // Rows of 50, with integer division picking the row: x runs from -30 to 31.25. 500 people
        // fill 10 rows, z from -14 to -2.3; 2,000 fill 40, reaching z = 36.7.
        SceneObject* o = world.CreateObject("Person");
        // Packed in front of the camera so every person is on screen.
        o->transform.SetPosition(
            {-30.0f + 1.25f * static_cast<float>(i % 50), 0, -14.0f + 1.3f * static_cast<float>(i / 50)});
        auto* c = o->AddComponent<SkinnedCharacter>();
        // Cycles from -1 to skins - 1, so with 3 skins the people get -1, 0, 1, 2, -1 and so on.
        c->skin = i % (skins + 1) - 1;
        c->SetClip(static_cast<enPersonClip>(i % 4));
    }
    for (int t = 0; t < 8; ++t) {
        SceneObject* o = world.CreateObject("Label");
        o->transform.SetPosition({-24.0f + 7.0f * static_cast<float>(t), 3.5f, 0});
        auto* label = o->AddComponent<Text3D>();
        label->text = "Команда " + std::to_string(10 * t + 5);
        label->characterSize = 1.4f;
    }
    std::vector<WindowEvent> events;
    world.Step(1.0f / 60.0f);  // build meshes and the font before timing
    window->SwapBuffers();
    for (auto _ : state) {
        events.clear();
        window->PollEvents(events);
        world.Step(1.0f / 60.0f);
        window->SwapBuffers();
    }
    // The rate divides by wall time because of UseRealTime below, so time spent waiting in the
    // swap counts too. The other two counters are read once after the loop and are not averages
    // over the frames.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instances"] = service.FrameStats().instances;
    state.counters["triangles"] = static_cast<double>(service.FrameStats().triangles);
}
BENCHMARK(BM_WindowedCrowdFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

// Cost of drawing the interface: one frame's walk of a HUD-like canvas (panels of images and
// labels, as the screens build them) into the overlay's queue, per graphic drawn. The fonts load
// outside the timed loop.
#include <benchmark/benchmark.h>

#include "engine/render/RenderQueue.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

namespace {

// N panels, each a background image with a label and a small icon under it.
void BM_CanvasDraw(benchmark::State& state) {
    eng::World world;
    eng::UiService& ui = eng::UiService::Of(world);
    ui.SetScreenSize({1080, 1920});
    auto* canvas = world.CreateObject("Canvas")->AddComponent<eng::Canvas>();
    const int panels = static_cast<int>(state.range(0));
    for (int i = 0; i < panels; ++i) {
        eng::SceneObject* panel = world.CreateObject("Panel", &canvas->GetTransform());
        auto* rect = panel->AddComponent<eng::RectTransform>();
        rect->SetFixed({0, 0}, {300, 90}, {0, 0});
        rect->anchoredPosition = {static_cast<float>(i % 3) * 340.0f, static_cast<float>(i / 3) * 100.0f, 0.0f};
        panel->AddComponent<eng::Image>()->SetColor({1, 1, 1, 0.8f});
        eng::SceneObject* label = world.CreateObject("Text", &panel->transform);
        label->AddComponent<eng::RectTransform>()->SetStretch({0, 0}, {1, 1});
        auto* text = label->AddComponent<eng::Text>();
        text->text = "Игрок 12";
        text->fontSize = 44;
        eng::SceneObject* icon = world.CreateObject("Icon", &panel->transform);
        icon->AddComponent<eng::RectTransform>()->SetFixed({1, 0.5f}, {60, 60}, {1, 0.5f});
        icon->AddComponent<eng::Image>();
    }
    world.RunFrames(1);
    eng::RenderQueue queue;
    ui.Draw(queue);  // lays the texts out and loads the font
    const size_t quads = queue.ScreenQuads().size();
    for (auto _ : state) {
        queue.Clear();
        ui.Draw(queue);
        benchmark::DoNotOptimize(queue.ScreenQuads().data());
    }
    const double graphics = 3.0 * panels;
    state.counters["ns_per_graphic"] = benchmark::Counter(graphics * static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_CanvasDraw)->Arg(10)->Arg(60);

}  // namespace

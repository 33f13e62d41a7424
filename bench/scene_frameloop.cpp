// The world's frame loop over 10,000 objects with three components each, against a plain loop
// making the same virtual calls on a vector. The ratio of the two is the loop's overhead. The
// loop after churn walks the same number after many have died and been replaced, so the
// components lie scattered on the heap as in a match.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/scene/World.h"

namespace {

constexpr int OBJECTS = 10'000;

// Each hook does a little work so the call cannot be dropped.
struct Ticker : eng::Component {
    float value = 0.0f;
    void OnFixedStep() override { value += 0.5f; }
    void OnFrame() override { value += 1.0f; }
    void OnLateFrame() override { value *= 0.999f; }
};

void BM_WorldFrameLoop(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < OBJECTS; ++i) {
        auto* o = world.CreateObject("o");
        for (int c = 0; c < 3; ++c) o->AddComponent<Ticker>();
    }
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);  // one fixed step, frame and late frame per Step
    state.SetItemsProcessed(state.iterations() * OBJECTS * 3);
}
BENCHMARK(BM_WorldFrameLoop)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameLoopAfterChurn(benchmark::State& state) {
    eng::World world;
    std::vector<eng::SceneObject*> alive;
    auto spawn = [&] {
        auto* o = world.CreateObject("o");
        for (int c = 0; c < 3; ++c) o->AddComponent<Ticker>();
        alive.push_back(o);
    };
    for (int i = 0; i < OBJECTS; ++i) spawn();
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        for (int k = 0; k < OBJECTS / 10; ++k) {
            const std::size_t at = rng() % alive.size();
            world.Destroy(alive[at]);
            alive[at] = alive.back();
            alive.pop_back();
        }
        world.Step(0.02f);
        while (alive.size() < static_cast<std::size_t>(OBJECTS)) spawn();
    }
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * OBJECTS * 3);
}
BENCHMARK(BM_WorldFrameLoopAfterChurn)->Unit(benchmark::kMicrosecond);

void BM_PlainVectorLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<eng::Component>> owned;
    std::vector<eng::Component*> components;
    eng::World world;  // components need no world to be called, but their allocation pattern is kept alike
    for (int i = 0; i < OBJECTS * 3; ++i) {
        owned.push_back(std::make_unique<Ticker>());
        components.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (auto* c : components) c->OnFixedStep();
        for (auto* c : components) c->OnFrame();
        for (auto* c : components) c->OnLateFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS * 3);
}
BENCHMARK(BM_PlainVectorLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

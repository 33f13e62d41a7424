// Cost of running the people's animators: every person has one, so a frame runs thousands.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

namespace {

eng::AnimatorControllerPtr PeopleController() {
    using eng::AnimationClip;
    return eng::AnimatorController::Builder("people")
        .Bool("Running")
        .State("Idle", AnimationClip::Looping("idle", 1.2f))
        .State("Run", AnimationClip::Looping("run", 0.6f).Event(0.25f, "Step").Event(0.75f, "Step"))
        .Transition("Idle", "Run")
        .WhenBool("Running", true)
        .Transition("Run", "Idle")
        .WhenBool("Running", false)
        .Build()
        .Value();
}

// One frame of N animators as the world runs them; half run (with step events), half idle.
void BM_AnimatorFrame(benchmark::State& state) {
    eng::World world;
    const auto controller = PeopleController();
    const int count = static_cast<int>(state.range(0));
    int steps = 0;
    for (int i = 0; i < count; ++i) {
        auto* a = world.CreateObject("person")->AddComponent<eng::Animator>(controller);
        a->RegisterAnimationEvent("Step", [&steps] { ++steps; });
        a->SetBool("Running", i % 2 == 0);
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(steps);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_animator"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorFrame)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The crowd's pass over its people: read every person's "Running" by key, as the formation and the
// drawn clips do, with the animators spread over memory as a match leaves them.
void BM_ReadRunningAcross(benchmark::State& state) {
    static const eng::AnimParamKey running("Running");
    eng::World world;
    const auto controller = PeopleController();
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        eng::SceneObject* person = world.CreateObject("person");
        world.CreateObject("mesh", &person->transform);  // other objects between the animators
        animators.push_back(person->AddComponent<eng::Animator>(controller));
        animators.back()->SetBool(running, i % 3 == 0);
    }
    int count = 0;
    for (auto _ : state)
        for (const eng::Animator* a : animators) count += a->GetBool(running) ? 1 : 0;
    benchmark::DoNotOptimize(count);
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(animators.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadRunningAcross)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The formation's pattern: read "Running" and write it when it changes, every person every frame.
void BM_SetBoolByName(benchmark::State& state) {
    eng::World world;
    auto* a = world.CreateObject("person")->AddComponent<eng::Animator>(PeopleController());
    bool on = false;
    for (auto _ : state) {
        if (a->GetBool("Running") != on) a->SetBool("Running", on);
        on = !on;
    }
}
BENCHMARK(BM_SetBoolByName);

// The same by key, found once.
void BM_SetBoolByKey(benchmark::State& state) {
    static const eng::AnimParamKey running("Running");
    eng::World world;
    auto* a = world.CreateObject("person")->AddComponent<eng::Animator>(PeopleController());
    bool on = false;
    for (auto _ : state) {
        if (a->GetBool(running) != on) a->SetBool(running, on);
        on = !on;
    }
}
BENCHMARK(BM_SetBoolByKey);

}  // namespace

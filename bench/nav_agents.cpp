// A frame of 1,000 wandering people on a 200 × 200 city: interpolating agents that walk every
// frame and, ten times a second, ask for a path again toward their destination (a new random
// node once they arrive), as the crowd's wandering step does.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/nav/InterpolatingNavAgent.h"
#include "engine/nav/NavMeshService.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace {

constexpr int PEOPLE = 1000;
constexpr float FRAME = 1.0f / 60.0f;

eng::NavBuildInput City() {
    eng::NavBuildInput input;
    input.AddGroundRect(-100.0f, -100.0f, 100.0f, 100.0f);
    for (int bz = 0; bz < 7; ++bz) {
        for (int bx = 0; bx < 7; ++bx) {
            const float x = -100.0f + 7.5f + static_cast<float>(bx) * 27.5f;
            const float z = -100.0f + 7.5f + static_cast<float>(bz) * 27.5f;
            input.AddBox({x, 0.0f, z}, {x + 20.0f, 12.0f, z + 20.0f});
        }
    }
    return input;
}

glm::vec3 RandomNode(const eng::NavMesh& mesh, std::mt19937& rng) {
    for (;;) {
        const auto& tile = mesh.Tiles()[std::uniform_int_distribution<size_t>(0, mesh.Tiles().size() - 1)(rng)];
        if (tile.nodes.empty()) continue;
        return tile.nodes[std::uniform_int_distribution<size_t>(0, tile.nodes.size() - 1)(rng)].position.ToWorld();
    }
}

void BM_WanderingFrame(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    eng::World world;
    eng::NavMeshService& nav = eng::NavMeshService::Of(world);
    if (!nav.Build(City()).ok) {
        state.SkipWithError("city did not build");
        return;
    }
    std::mt19937 rng(3);
    std::vector<eng::InterpolatingNavAgent*> people;
    for (int i = 0; i < PEOPLE; ++i) {
        eng::SceneObject* person = world.CreateObject("person");
        person->transform.SetPosition(RandomNode(nav.Mesh(), rng));
        auto* agent = person->AddComponent<eng::InterpolatingNavAgent>();
        agent->canSearch = false;
        agent->SetDestination(RandomNode(nav.Mesh(), rng));
        agent->SearchPath();
        people.push_back(agent);
    }
    world.RunFrames(10, FRAME);  // first searches answered, pools warm

    int frame = 0;
    for (auto _ : state) {
        if (++frame % 6 == 0) {
            for (eng::InterpolatingNavAgent* agent : people) {
                if (agent->ReachedEndOfPath()) agent->SetDestination(RandomNode(nav.Mesh(), rng));
                agent->SearchPath();
            }
        }
        world.Step(FRAME);
    }
    state.counters["per_person_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * PEOPLE,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WanderingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// A frame of 1,000 wandering people on a 200 × 200 city: interpolating agents that walk every
// frame and, ten times a second, ask for a path again toward their destination (a new random
// node once they arrive), as the crowd's wandering step does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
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

// A crowd of wandering people: each has a random node to walk to and has asked for its path.
struct Wanderers {
    eng::World world;
    eng::NavMeshService& nav = eng::NavMeshService::Of(world);
    std::mt19937 rng{3};
    std::vector<eng::InterpolatingNavAgent*> people;

    bool Build() { return nav.Build(City()).ok; }
    void Add(int count) {
        for (int i = 0; i < count; ++i) {
            eng::SceneObject* person = world.CreateObject("person");
            person->transform.SetPosition(RandomNode(nav.Mesh(), rng));
            auto* agent = person->AddComponent<eng::InterpolatingNavAgent>();
            agent->canSearch = false;
            agent->SetDestination(RandomNode(nav.Mesh(), rng));
            agent->SearchPath();
            people.push_back(agent);
        }
    }
    // Every sixth frame everyone asks again (a new node once arrived), as the crowd's wandering does.
    void Frame(int frame) {
        if (frame % 6 == 0) {
            for (eng::InterpolatingNavAgent* agent : people) {
                if (agent->ReachedEndOfPath()) agent->SetDestination(RandomNode(nav.Mesh(), rng));
                agent->SearchPath();
            }
        }
        world.Step(FRAME);
    }
};

// Builds the crowd's city; when it does not build, the benchmark is skipped with the reason.
bool Built(benchmark::State& state, Wanderers& crowd) {
    if (crowd.Build()) return true;
    state.SkipWithError("city did not build");
    return false;
}

void PerPersonFrame(benchmark::State& state) {
    state.counters["per_person_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * PEOPLE,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WanderingFrame(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    Wanderers crowd;
    if (!Built(state, crowd)) return;
    crowd.Add(PEOPLE);
    crowd.world.RunFrames(10, FRAME);  // first searches answered, pools warm

    int frame = 0;
    for (auto _ : state) crowd.Frame(++frame);
    PerPersonFrame(state);
}
BENCHMARK(BM_WanderingFrame)->Unit(benchmark::kMicrosecond);

// The same frames as a match meets them: half the people were made in the places of others that
// left, in no order of their own, so the walk meets their objects and components scattered over the heap;
// and the caches are flushed between frames by a walk over a buffer much larger than a core's,
// as the rest of a match's frame does. Only the frames are timed.
void BM_WanderingFrameCold(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    Wanderers crowd;
    if (!Built(state, crowd)) return;
    // Of twice as many people, three in four chosen at random leave; as many again take their
    // places. Each list stays in the order its people were made.
    crowd.Add(2 * PEOPLE);
    std::vector<size_t> order(crowd.people.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), crowd.rng);
    std::vector<bool> leaves(crowd.people.size(), false);
    for (int i = 0; i < 3 * PEOPLE / 2; ++i) leaves[order[static_cast<size_t>(i)]] = true;
    std::vector<eng::InterpolatingNavAgent*> staying;
    for (size_t i = 0; i < crowd.people.size(); ++i) {
        if (leaves[i])
            crowd.world.Destroy(&crowd.people[i]->Object());
        else
            staying.push_back(crowd.people[i]);
    }
    crowd.people = staying;
    crowd.world.Step(FRAME);  // the destroyed leave
    crowd.Add(PEOPLE / 2);
    crowd.world.RunFrames(10, FRAME);
    std::vector<uint64_t> flush(1u << 19);  // 4 MB
    uint64_t flushed = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < flush.size(); i += 8) flushed += ++flush[i];
        state.ResumeTiming();
        crowd.Frame(++frame);
    }
    benchmark::DoNotOptimize(flushed);
    PerPersonFrame(state);
}
BENCHMARK(BM_WanderingFrameCold)->Unit(benchmark::kMicrosecond);

}  // namespace

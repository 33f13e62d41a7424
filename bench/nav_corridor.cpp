// Navigation costs on a 200 × 200 city of 49 box buildings: the tiled build, a fresh path search,
// and the per-agent corridor request that wandering people make ten times a second toward an
// unchanged destination.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/nav/NavCorridor.h"
#include "engine/nav/NavMesh.h"

namespace {

constexpr int AGENTS = 1000;
constexpr float TICK = 0.1f;   // seconds between two requests of one agent
constexpr float SPEED = 3.5f;  // units per second

// 7 × 7 blocks of 20 × 20 buildings, 6 to 30 high, on streets 7.5 wide.
eng::NavBuildInput City() {
    eng::NavBuildInput input;
    input.AddGroundRect(-100.0f, -100.0f, 100.0f, 100.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> height(6.0f, 30.0f);
    for (int bz = 0; bz < 7; ++bz) {
        for (int bx = 0; bx < 7; ++bx) {
            const float x = -100.0f + 7.5f + static_cast<float>(bx) * 27.5f;
            const float z = -100.0f + 7.5f + static_cast<float>(bz) * 27.5f;
            input.AddBox({x, 0.0f, z}, {x + 20.0f, height(rng), z + 20.0f});
        }
    }
    return input;
}

eng::NavMesh& CityMesh() {
    static eng::NavMesh mesh;
    if (!mesh.IsBuilt() && !mesh.Build(City()).ok) std::abort();
    return mesh;
}

// A random graph node, the way the crowd picks spawn points and wander targets.
glm::vec3 RandomNode(std::mt19937& rng) {
    const auto& tiles = CityMesh().Tiles();
    for (;;) {
        const auto& tile = tiles[std::uniform_int_distribution<size_t>(0, tiles.size() - 1)(rng)];
        if (tile.nodes.empty()) continue;
        return tile.nodes[std::uniform_int_distribution<size_t>(0, tile.nodes.size() - 1)(rng)].position.ToWorld();
    }
}

struct Walker {
    glm::vec3 from;  // where it set out from
    glm::vec3 at;
    glm::vec3 to;
    eng::NavCorridor corridor;
    eng::NavPath path;
};

// Moves along the path's corners by one tick of walking.
void Walk(Walker& w) {
    float left = SPEED * TICK;
    for (const glm::vec3& corner : w.path.corners) {
        const float d = glm::distance(w.at, corner);
        if (d > left) {
            w.at += (corner - w.at) * (left / d);
            return;
        }
        w.at = corner;
        left -= d;
    }
}

// An agent at its destination heads back to where it set out from.
void TurnBackOnArrival(Walker& w) {
    if (w.path.complete && glm::distance(w.at, w.to) < 0.5f) std::swap(w.from, w.to);
}

std::vector<std::unique_ptr<Walker>> MakeWalkers() {
    std::mt19937 rng(11);
    std::vector<std::unique_ptr<Walker>> walkers;
    for (int i = 0; i < AGENTS; ++i) {
        auto w = std::make_unique<Walker>();
        w->at = RandomNode(rng);
        w->from = w->at;
        w->to = RandomNode(rng);
        w->corridor.Request(CityMesh(), w->at, w->to, w->path);
        walkers.push_back(std::move(w));
    }
    return walkers;
}

void BM_BuildCity(benchmark::State& state) {
    const eng::NavBuildInput input = City();
    eng::NavBuildSettings settings;
    settings.maxThreads = static_cast<int>(state.range(0));
    eng::NavBuildResult result;
    for (auto _ : state) {
        eng::NavMesh mesh;
        result = mesh.Build(input, settings);
        if (!result.ok) state.SkipWithError(result.error.c_str());
    }
    state.counters["tiles"] = result.tileCount;
    state.counters["polygons"] = result.polygonCount;
    state.counters["nodes"] = result.nodeCount;
    state.counters["build_ms"] = result.buildMilliseconds;
}
// 1 = one core; 0 = a thread per hardware thread.
BENCHMARK(BM_BuildCity)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FreshPathSearch(benchmark::State& state) {
    auto walkers = MakeWalkers();
    eng::NavPath path;
    size_t i = 0;
    for (auto _ : state) {
        Walker& w = *walkers[i++ % walkers.size()];
        benchmark::DoNotOptimize(CityMesh().FindPath(w.at, w.to, path));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FreshPathSearch)->Unit(benchmark::kMicrosecond);

// One tick: every agent walks, then asks again toward its unchanged destination. An agent that
// arrives turns back, which costs one fresh search (counted in `fresh_share`). Argument: the
// corridors' topology interval, the default first; 1 runs the local search at every reused
// request and 0 never, so the two price the search.
void BM_CorridorTick(benchmark::State& state) {
    auto walkers = MakeWalkers();
    for (auto& w : walkers) w->corridor.topologyInterval = static_cast<int>(state.range(0));
    int64_t requests = 0;
    int64_t fresh = 0;
    for (auto _ : state) {
        for (auto& w : walkers) {
            Walk(*w);
            TurnBackOnArrival(*w);
            w->corridor.Request(CityMesh(), w->at, w->to, w->path);
            fresh += w->corridor.LastRequestReused() ? 0 : 1;
        }
        requests += AGENTS;
    }
    state.SetItemsProcessed(requests);
    state.counters["fresh_share"] = static_cast<double>(fresh) / static_cast<double>(requests);
}
BENCHMARK(BM_CorridorTick)->Arg(eng::NavCorridor().topologyInterval)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The two side by side on the same agents: cost of a corridor request over a fresh search.
// Arguments: the corridor's corner limit (the default first); 1 = walkers drift 2 cm off their
// path every tick, as steering agents do, so the corners must be read anew each time.
void BM_CorridorToFreshRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto walkers = MakeWalkers();
    for (auto& w : walkers) w->corridor.cornerLimit = static_cast<int>(state.range(0));
    const bool drift = state.range(1) != 0;
    float side = 0.02f;
    eng::NavPath path;
    double corridorSeconds = 0.0;
    double freshSeconds = 0.0;
    for (auto _ : state) {
        for (auto& w : walkers) {
            Walk(*w);
            if (drift) w->at.x += (side = -side);
            TurnBackOnArrival(*w);
        }
        const auto t0 = Clock::now();
        for (auto& w : walkers) w->corridor.Request(CityMesh(), w->at, w->to, w->path);
        const auto t1 = Clock::now();
        for (auto& w : walkers) benchmark::DoNotOptimize(CityMesh().FindPath(w->at, w->to, path));
        const auto t2 = Clock::now();
        corridorSeconds += std::chrono::duration<double>(t1 - t0).count();
        freshSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations()) * AGENTS;
    state.counters["corridor_us"] = corridorSeconds / n * 1e6;
    state.counters["fresh_us"] = freshSeconds / n * 1e6;
    state.counters["ratio"] = corridorSeconds / freshSeconds;
}
BENCHMARK(BM_CorridorToFreshRatio)
    ->Args({eng::NavCorridor().cornerLimit, 0})
    ->Args({eng::NavCorridor().cornerLimit, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Reading and checking a scene file: the default city, and a scene with every list at its cap
// (1,000 buildings, 1,000 waypoints of 16 links each, 1,000 bot names, ...). Every check runs in
// time linear in what it checks, so the full scene costs about its size over the city's.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/scene/SceneData.h"

namespace {

using game::SceneLimits;
using nlohmann::json;

json DefaultCity() {
    std::ifstream in(THRONG_DATA_DIR "/city.json");
    return json::parse(in);
}

std::string WayPointId(std::size_t i) {
    return "w" + std::to_string(i % SceneLimits::WAYPOINTS);
}

// Buildings on a grid over the largest ground, waypoints in the streets between them, each linked
// to the next sixteen, and the other lists filled to their caps.
std::string FullScene() {
    json d = DefaultCity();
    d["ground"]["size"] = {2000, 2000};
    json buildings = json::array(), points = json::array();
    for (std::size_t i = 0; i < SceneLimits::BUILDINGS; ++i) {
        const double x = -800.0 + 40.0 * static_cast<double>(i % 40), z = -500.0 + 40.0 * static_cast<double>(i / 40);
        buildings.push_back({{"center", {x, z}}, {"size", {20, 20}}, {"height", 12}});
        json next = json::array();
        for (std::size_t k = 1; k <= SceneLimits::LINKS; ++k) next.push_back(WayPointId(i + k));
        points.push_back({{"id", WayPointId(i)}, {"position", {x + 20, 0, z + 20}}, {"nexPoints", next}});
    }
    d["buildings"] = buildings;
    d["wayPoints"] = points;
    d["cars"] = json::array();
    for (std::size_t i = 0; i < SceneLimits::CARS; ++i)
        d["cars"].push_back({{"name", "Car" + std::to_string(i)},
                             {"lastPoint", WayPointId(i)},
                             {"currentWayPoint", WayPointId(i + 1)}});
    d["leadersSpawnPoints"] = json::array();
    for (std::size_t i = 0; i < SceneLimits::SPAWN_POINTS; ++i)
        d["leadersSpawnPoints"].push_back(points[i]["position"]);
    d["streets"] = json(SceneLimits::STREETS, {{"from", {-900, 0}}, {"to", {900, 0}}, {"width", 8}});
    d["squares"] = json(SceneLimits::SQUARES, {{"center", {0, 0}}, {"size", {10, 10}}});
    d["teamColors"] = json::array();
    for (int i = 0; i < 64; ++i) d["teamColors"].push_back({(i % 4) / 3.0, (i / 4 % 4) / 3.0, (i / 16) / 3.0, 1});
    d["botNames"] = json::array();
    for (std::size_t i = 0; i < SceneLimits::BOT_NAMES; ++i) d["botNames"].push_back("Bot" + std::to_string(i));
    d["population"]["maxNeutralOnScene"] = SceneLimits::NEUTRAL_PEOPLE;
    return d.dump();
}

void Parse(benchmark::State& state, const std::string& text) {
    if (eng::Result<game::SceneData> scene = game::ParseSceneData(text, "bench.json"); !scene) {
        state.SkipWithError(scene.ErrorMessage().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(game::ParseSceneData(text, "bench.json"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ParseDefaultCity(benchmark::State& state) {
    Parse(state, DefaultCity().dump());
}
BENCHMARK(BM_ParseDefaultCity)->Unit(benchmark::kMicrosecond);

void BM_ParseSceneAtEveryCap(benchmark::State& state) {
    Parse(state, FullScene());
}
BENCHMARK(BM_ParseSceneAtEveryCap)->Unit(benchmark::kMillisecond);

}  // namespace

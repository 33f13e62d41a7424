// Headless matches on the default city, as the autoplay plays them (1/60 s frames, no drawing):
//  - BM_ClassicMatch: one whole classic match; reports simulated seconds per wall second.
//  - BM_SimulatedSecond/N: the cost of one simulated second of a classic match with N people
//    (maxNeutralOnScene), measured over the same five seconds of every run (seconds 2 to 7, once
//    the population has filled up): a match grows its crowds as it goes, so a run that went on
//    longer would measure a different match. The crowds keep absorbing the neutral people, who
//    are replaced, so the people in the match grow well past N (ten times past it at 10,000):
//    `people_alive` is their mean over the measured seconds, and `ns_per_person_frame` the wall
//    time of one person's frame, the figure that shows whether the cost grows linearly. With 0
//    people it measures what a match costs besides its people: leaders, cars, camera and HUD.
//  - BM_PersonLives/N: the churn of a crowded match, N lives at a time: N neutral people spawn,
//    wander for half a second, all join the player's crowd at once (the capture puff made, the
//    walking parts dropped), and the frames run on until every puff has thrown and gone.
//    `ns_per_life` is the wall time of one life so spent (the crowd's frames in it); between
//    iterations, untimed, every crowd member is removed, so each iteration starts alike.
#include <benchmark/benchmark.h>

#include <chrono>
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
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/scene/MatchScene.h"
#include "game/scene/SceneData.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAMES_PER_SECOND = 60;

// A world with the default city loaded, a fresh store and the autopilot, ready to start a match.
class MatchBench {
public:
    explicit MatchBench(int people) {
        eng::Log::SetQuiet(true);
        folder_ = std::filesystem::temp_directory_path() / ("throng-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        static_cast<void>(eng::PlatformPreferences().Open(eng::PreferenceStore::PathIn(folder_)));
        static_cast<void>(eng::PlatformPreferences().DeleteAll());
        game::SaveManager::isDeleteObject = false;
        eng::Random::InitState(11);
        eng::Result<game::SceneData> loaded = game::LoadSceneData(THRONG_DATA_DIR "/city.json");
        data_ = *loaded;
        if (people >= 0) data_.population.maxNeutralOnScene = people;
        world_ = std::make_unique<eng::World>();
        world_->AddService<eng::RenderService>(eng::CreateNullRenderer()).SetDrawing(false);
        game::RegisterMatchScene(*world_, data_);
        world_->LoadScene(game::MATCH_SCENE);
        world_->CreateObject("Autopilot")->AddComponent<app::Autopilot>();
        world_->RunFrames(app::MatchSession::MENU_FRAMES, FRAME);
        // The menu's classic button, then the loading bar's few seconds.
        app::StartFromMenu(app::enMatchMode::CLASSIC, [this] { world_->Step(FRAME); });
    }
    ~MatchBench() {
        world_.reset();
        eng::PlatformPreferences().Close();
        std::filesystem::remove_all(folder_);
    }
    eng::World& World() { return *world_; }
    // Neutral people and team members, leaders aside.
    std::size_t PeopleAlive() const {
        const auto* npcs = world_->FindFirstOfType<game::NPCManager>();
        if (!npcs) return 0;
        std::size_t alive = npcs->neutralOnScene.size();
        for (const auto& leader : npcs->teamLeaders)
            if (leader) alive += static_cast<std::size_t>(leader->TeamCount());
        return alive;
    }
    bool Over() const {
        auto state = game::GameStatManager::Instance()->curGameState;
        return state == game::enGameState::WIN || state == game::enGameState::GAME_OVER ||
               state == game::enGameState::TIME_OUT;
    }

private:
    std::filesystem::path folder_;
    game::SceneData data_;
    std::unique_ptr<eng::World> world_;
};

void BM_ClassicMatch(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        MatchBench bench(-1);
        const double start = eng::Time::TimeSinceStart();
        state.ResumeTiming();
        while (!bench.Over()) bench.World().Step(FRAME);
        state.PauseTiming();
        simulated += eng::Time::TimeSinceStart() - start;
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClassicMatch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SimulatedSecond(benchmark::State& state) {
    const int people = static_cast<int>(state.range(0));
    MatchBench bench(people);
    bench.World().RunFrames(2 * FRAMES_PER_SECOND, FRAME);  // the population fills up
    double personSeconds = 0.0;  // people alive x simulated seconds, from the count at each second's ends
    double wallSeconds = 0.0;
    std::size_t before = bench.PeopleAlive();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.World().RunFrames(FRAMES_PER_SECOND, FRAME);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        const std::size_t after = bench.PeopleAlive();
        personSeconds += 0.5 * static_cast<double>(before + after);
        before = after;
        state.ResumeTiming();
    }
    const double seconds = static_cast<double>(state.iterations());
    state.counters["people"] = people;
    state.counters["people_alive"] = personSeconds / seconds;
    if (personSeconds > 0.0)
        state.counters["ns_per_person_frame"] = wallSeconds * 1e9 / (personSeconds * FRAMES_PER_SECOND);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedSecond)
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PersonLives(benchmark::State& state) {
    const int lives = static_cast<int>(state.range(0));
    constexpr int WANDER_FRAMES = FRAMES_PER_SECOND / 2;
    // The puff's lifetime and the frames that start and sweep it.
    constexpr int PUFF_FRAMES = FRAMES_PER_SECOND * 3 / 2 + 2;
    MatchBench bench(0);
    bench.World().RunFrames(FRAMES_PER_SECOND, FRAME);
    auto* npcs = bench.World().FindFirstOfType<game::NPCManager>();
    game::Team* player = npcs ? npcs->player.Get() : nullptr;
    if (!player) {
        state.SkipWithError("the match has no player crowd");
        return;
    }
    std::vector<eng::SceneObject*> joining;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        npcs->maxNeutralOnScene = lives;
        npcs->SpawnNeutral();
        npcs->maxNeutralOnScene = 0;
        bench.World().RunFrames(WANDER_FRAMES, FRAME);
        joining.clear();
        for (const auto& person : npcs->neutralOnScene)
            if (person) joining.push_back(&person->Object());
        for (eng::SceneObject* person : joining) player->AddMember(person);
        bench.World().RunFrames(PUFF_FRAMES, FRAME);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        for (const auto& leader : npcs->teamLeaders) {
            game::Team* team = leader.Get();
            while (team && team->TeamCount() > 0) {
                if (game::NPCComponent* member = team->team[team->team.size() - 1].Get())
                    npcs->DeleteNpc(&member->Object());
                else
                    team->RemoveMemberAt(team->TeamCount() - 1);
            }
        }
        bench.World().Step(FRAME);
        state.ResumeTiming();
    }
    state.counters["ns_per_life"] = wallSeconds * 1e9 / (static_cast<double>(state.iterations()) * lives);
}
BENCHMARK(BM_PersonLives)->Arg(2000)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include "app/MatchSession.h"

#include <algorithm>
#include <chrono>

#include "app/Autopilot.h"
#include "engine/scene/World.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

bool MatchOver(game::enGameState state) {
    return state == game::enGameState::WIN || state == game::enGameState::GAME_OVER ||
           state == game::enGameState::TIME_OUT;
}

const char* OutcomeName(game::enGameState state) {
    switch (state) {
        case game::enGameState::WIN:
            return "WIN";
        case game::enGameState::GAME_OVER:
            return "GAME_OVER";
        case game::enGameState::TIME_OUT:
            return "TIME_OUT";
        default:
            return "UNFINISHED";
    }
}

}  // namespace

void MatchSession::Run(const std::function<void(const MatchReport&)>& sink) {
    framesLeft_ = options_.frames;
    const bool player = !options_.autoplay;
    for (int i = 1; (player || i <= options_.matches) && !quit_ && framesLeft_ != 0; ++i) {
        if (i > 1) world_.ReloadScene();
        sink(PlayOne(i));
        if (player) RunFrames(END_FRAMES);
    }
}

bool MatchSession::RunFrames(long count) {
    for (long f = 0; f < count; ++f) {
        if (framesLeft_ == 0 || quit_) return false;
        if (framesLeft_ > 0) --framesLeft_;
        if (!stepFrame_()) {
            quit_ = true;
            return false;
        }
    }
    return true;
}

void StartMatchWithoutScreens(eng::World& world, enMatchMode mode) {
    using game::enGameType;
    const bool solo = mode == enMatchMode::SOLO;
    game::GameStatManager::Instance()->currentGameType = solo ? enGameType::SOLO : enGameType::CLASSIC;
    if (solo) game::GameManager::Instance()->invulnerbability = false;  // solo has no peace time
    game::DataContainer::Instance()->SetNPCSkin();
    game::GameEventManager::Instance()->startGame().Invoke();
    if (auto* npcs = world.FindFirstOfType<game::NPCManager>()) npcs->LeadersSpawn();
}

MatchReport MatchSession::PlayOne(int index) {
    MatchReport report;
    report.match = index;
    report.mode = options_.mode == enMatchMode::SOLO ? "solo" : "classic";
    report.outcome = "UNFINISHED";
    const auto wallStart = std::chrono::steady_clock::now();
    const int64_t frameStart = eng::Time::FrameCount();
    auto finish = [&] {
        report.frames = static_cast<long>(eng::Time::FrameCount() - frameStart);
        report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return report;
    };

    if (options_.autoplay) world_.CreateObject("Autopilot")->AddComponent<Autopilot>();
    if (!RunFrames(MENU_FRAMES)) return finish();

    game::UIManager::Instance()->onKillNotice = [&report](const std::string& killer, const std::string& victim) {
        report.kills.push_back({killer, victim});
    };
    StartMatchWithoutScreens(world_, options_.mode);
    const double matchStart = eng::Time::TimeSinceStart();
    game::GameStatManager* stats = game::GameStatManager::Instance();
    for (long f = 0; f < MAX_MATCH_FRAMES && !MatchOver(stats->curGameState); ++f)
        if (!RunFrames(1)) break;
    game::UIManager::Instance()->onKillNotice = nullptr;

    report.outcome = OutcomeName(stats->curGameState);
    report.simulatedSeconds = eng::Time::TimeSinceStart() - matchStart;
    if (auto* npcs = world_.FindFirstOfType<game::NPCManager>()) {
        for (const auto& leader : npcs->teamLeaders)
            if (leader) report.ranking.push_back({leader->nick, leader->TeamCount()});
        std::stable_sort(report.ranking.begin(), report.ranking.end(),
                         [](const auto& a, const auto& b) { return a.size > b.size; });
    }
    return finish();
}

}  // namespace app

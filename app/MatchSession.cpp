/*
 * Drives the game by stepping frames until some condition holds, one pass after another. Run hands
 * each pass to PlayOne, which waits through RunUntil and FollowGuides, and both of these end in
 * RunFrames. RunFrames alone calls stepFrame_, counts framesLeft_ down and sets quit_, so once the
 * budget is spent or the player has quit, later waits run no more frames and Run's loop stops.
 * PlayOne hands its report to the sink before it deals with the end screen.
 */
#include "app/MatchSession.h"

#include <algorithm>
#include <chrono>

#include "app/Autopilot.h"
#include "app/ScreenTaps.h"
#include "engine/scene/World.h"
#include "game/core/DataContainer.h"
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

game::enGameState State() {
    return game::GameStatManager::Instance()->curGameState;
}

// Any negative limit switches off the frame count in RunUntil; a quit or a spent --frames budget
// still ends the wait.
constexpr long FOREVER = -1;

}  // namespace

void MatchSession::Run(const std::function<void(const MatchReport&)>& sink) {
    framesLeft_ = options_.frames;
    const bool player = !options_.autoplay;
    // A player's session ignores options_.matches. A negative framesLeft_ means no budget, so only
    // exactly 0 stops the loop.
    for (int i = 1; (player || i <= options_.matches) && !quit_ && framesLeft_ != 0; ++i)
        if (!PlayOne(i, sink)) break;
    // --frames in a window runs that many frames whatever the matches did.
    if (!options_.headless && framesLeft_ > 0) RunFrames(framesLeft_);
}

// With 100 frames left, RunFrames(120) steps 100 and then answers false. RunFrames(100) answers
// true and leaves 0, so the next call fails before it steps.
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

// DONE is asked before each frame, so a condition that already holds costs none. With maxFrames 10
// it is asked up to eleven times, the last after the tenth frame.
bool MatchSession::RunUntil(const std::function<bool()>& done, long maxFrames) {
    for (long f = 0; maxFrames < 0 || f < maxFrames; ++f) {
        if (done()) return true;
        if (!RunFrames(1)) return false;
    }
    return done();
}

bool MatchSession::FollowGuides() {
    return RunUntil(
        [this] {
            bool busy = false;
            // Act stands left of the || so that each guide runs every frame. The other way round,
            // a busy guide would short-circuit the later ones and freeze the waits they count down
            // in Act.
            for (const auto& guide : guides_) busy = guide->Act(world_) || busy;
            return !busy;
        },
        GUIDE_FRAMES);
}

bool MatchSession::PlayOne(int index, const std::function<void(const MatchReport&)>& sink) {
    MatchReport report;
    report.match = index;
    report.mode = options_.mode == enMatchMode::SOLO ? "solo" : "classic";
    report.outcome = "UNFINISHED";
    const eng::Ref<game::UIManager> screens(game::UIManager::Instance());  // goes with the reload

    if (options_.autoplay) {
        world_.CreateObject("Autopilot")->AddComponent<Autopilot>();
        if (!RunFrames(MENU_FRAMES) || !FollowGuides()) return false;
        // A guide may have launched the match itself (the roulette's Play, a classic match).
        const bool launched = screens && screens->loadingPanel && screens->loadingPanel->ActiveSelf();
        if (launched) {
            if (!RunUntil([] { return State() == game::enGameState::GAME; }, GUIDE_FRAMES)) return false;
            // The guide's choice overrides --mode, so the report must not keep the mode set above.
            report.mode = "classic";
        } else if (!StartFromMenu(options_.mode, [this] { return RunFrames(1); })) {
            // StartFromMenu also fails when the session stops under it; the outcome then stays
            // UNFINISHED.
            if (!quit_ && framesLeft_ != 0) report.outcome = "NO_MENU";
            sink(report);
            return false;
        }
    } else {
        if (!RunUntil([] { return State() == game::enGameState::GAME; }, FOREVER)) return false;
        report.mode = game::GameStatManager::Instance()->currentGameType == game::enGameType::SOLO ? "solo" : "classic";
    }

    report.skin = game::DataContainer::Instance()->SkinIndex();
    const auto wallStart = std::chrono::steady_clock::now();
    const int64_t frameStart = eng::Time::FrameCount();
    const double matchStart = eng::Time::TimeSinceStart();
    // The callback holds a reference to the local report, so it has to be cleared before PlayOne
    // returns, or a later kill would write to a dead object.
    game::UIManager::Instance()->onKillNotice = [&report](const std::string& killer, const std::string& victim) {
        report.kills.push_back({killer, victim});
    };
    const bool ended = RunUntil([] { return MatchOver(State()); }, MAX_MATCH_FRAMES);
    game::UIManager::Instance()->onKillNotice = nullptr;

    // When the wait was cut short the state is none of the three endings, and OutcomeName gives
    // UNFINISHED.
    report.outcome = OutcomeName(State());
    report.simulatedSeconds = eng::Time::TimeSinceStart() - matchStart;
    report.frames = static_cast<long>(eng::Time::FrameCount() - frameStart);
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (auto* npcs = world_.FindFirstOfType<game::NPCManager>()) {
        for (const auto& leader : npcs->teamLeaders)
            if (leader) report.ranking.push_back({leader->nick, leader->TeamCount()});
        // Stable, so equal teams keep their teamLeaders order: sizes 5, 9, 5 become 9, the first
        // 5, the second 5.
        std::stable_sort(report.ranking.begin(), report.ranking.end(),
                         [](const auto& a, const auto& b) { return a.size > b.size; });
    }
    const game::GameManager* match = game::GameManager::Instance();
    report.bestScore = match->BestScore();
    report.soloBestScore = match->SoloBestScore();
    sink(report);
    if (!ended) return false;

    // The end screen, then its restart button: the scene reloads for the next pass.
    if (options_.autoplay) {
        const bool last = index >= options_.matches;
        // With three matches, index 3 returns here without a restart tap, and Run's loop ends at i
        // = 4.
        if (last) return true;
        if (!RunFrames(END_FRAMES) || !FollowGuides()) return false;
        eng::SceneObject* restart = ShownRestartButton(world_);
        if (!restart || !TapMiddle(*restart)) return false;
    }
    // The copied Ref turns empty when the reload destroys this pass's UIManager. Autoplay has
    // already tapped restart, so ten frames are enough; a player may stay on the end screen.
    return RunUntil([screens] { return !screens; }, options_.autoplay ? 10 : FOREVER);
}

}  // namespace app

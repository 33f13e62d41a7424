#pragma once
#include <functional>

#include "app/CommandLine.h"
#include "app/MatchReport.h"

namespace eng {
class World;
}

namespace app {

// Starts a match as the menu's start buttons and the loading screen would: the game type, no
// peace time in solo, the bots' skins, the start event and the leaders' placement.
void StartMatchWithoutScreens(eng::World& world, enMatchMode mode);

// Plays matches without the screens: the menu a moment, then the match of --mode started the way
// the start buttons and the loading screen start one. With --autoplay the autopilot steers and
// the session ends after --matches; otherwise the player steers, and after a short look at the
// end a new match follows until the window closes. Between matches the scene is reloaded.
class MatchSession {
public:
    // stepFrame runs one frame and answers false once the player has quit.
    MatchSession(eng::World& world, const Options& options, std::function<bool()> stepFrame)
        : world_(world), options_(options), stepFrame_(std::move(stepFrame)) {}

    // Runs every match; each report goes to the sink as soon as its match ends.
    void Run(const std::function<void(const MatchReport&)>& sink);

    static constexpr int MENU_FRAMES = 60;                   // people spawn and wander first
    static constexpr int END_FRAMES = 180;                   // the player sees how a match ended
    static constexpr long MAX_MATCH_FRAMES = 60L * 60 * 20;  // twenty minutes of game time

private:
    MatchReport PlayOne(int index);
    bool RunFrames(long count);

    eng::World& world_;
    const Options& options_;
    std::function<bool()> stepFrame_;
    bool quit_ = false;
    long framesLeft_ = -1;  // --frames: the whole session stops after this many
};

}  // namespace app

#pragma once
#include <functional>

#include "app/CommandLine.h"
#include "app/MatchReport.h"
#include "app/ScreenGuide.h"

namespace eng {
class World;
}

namespace app {

// Plays passes of the scene: the menu, one match, its end screen, then the restart button's
// reload. With --autoplay the session plays like a user: on the menu it taps the start button of
// --mode, the autopilot steers, and on the end screen it taps restart; it ends after --matches
// passes. Without it the player does all of that, and the session runs until the window closes.
// Each match's report goes out as soon as the match ends.
class MatchSession {
public:
    // stepFrame runs one frame and answers false once the player has quit.
    MatchSession(eng::World& world, const Options& options, std::function<bool()> stepFrame)
        : world_(world), options_(options), stepFrame_(std::move(stepFrame)), guides_(MakeScreenGuides(options)) {}

    void Run(const std::function<void(const MatchReport&)>& sink);

    static constexpr int MENU_FRAMES = 60;                   // people spawn and wander first
    static constexpr int END_FRAMES = 120;                   // the end screen is seen before restart
    static constexpr long MAX_MATCH_FRAMES = 60L * 60 * 20;  // twenty minutes of game time
    static constexpr long GUIDE_FRAMES = 60L * 60 * 10;      // ten minutes of prompts at most

private:
    // One pass: false once the frames ran out or the player quit.
    bool PlayOne(int index, const std::function<void(const MatchReport&)>& sink);
    bool RunFrames(long count);
    // Runs frames until DONE answers true; false when the frames ran out first.
    bool RunUntil(const std::function<bool()>& done, long maxFrames);
    // Runs frames while a screen guide is busy (a prompt, the tutorial, an advert); false when the
    // frames ran out first or the guides were still busy after GUIDE_FRAMES.
    bool FollowGuides();

    eng::World& world_;
    const Options& options_;
    std::function<bool()> stepFrame_;
    std::vector<std::unique_ptr<ScreenGuide>> guides_;
    bool quit_ = false;
    long framesLeft_ = -1;  // --frames: the whole session stops after this many
};

}  // namespace app

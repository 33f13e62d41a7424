#pragma once
#include <memory>
#include <vector>

#include "app/CommandLine.h"

namespace eng {
class World;
}

namespace app {

// What autoplay does on a screen that waits for the user around a match: a prompt, the tutorial,
// an advert, the roulette, the shop. A guide reads only what is on screen, or a screen's public
// state, and taps what a user would tap (TapMiddle).
class ScreenGuide {
public:
    virtual ~ScreenGuide() = default;
    // Called once a frame while autoplay is in the menu or on an end screen. True while its screen
    // is up and waits for it (the session holds the next step meanwhile), false once it has
    // nothing to do.
    virtual bool Act(eng::World& world) = 0;
};

// Every guide of an autoplay run, in the order they are asked each frame.
std::vector<std::unique_ptr<ScreenGuide>> MakeScreenGuides(const Options& options);

}  // namespace app

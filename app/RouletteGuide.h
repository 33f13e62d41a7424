#pragma once
#include <memory>

#include "app/ScreenGuide.h"

namespace app {

// Autoplay on the roulette, when a daily or a free spin opens it: start, stop after a second,
// wait for the reward panel and its Next, then Next (or Play with --roulette-play). From the
// run's second pass on it also spins for a rewarded video, once an opening, when one is ready.
std::unique_ptr<ScreenGuide> MakeRouletteGuide(const Options& options);

}  // namespace app

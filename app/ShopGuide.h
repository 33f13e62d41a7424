#pragma once
#include <memory>

#include "app/ScreenGuide.h"

namespace app {

// Wears each skin the roulette wins during the run: from the menu it opens the shop, swipes the
// carousel to the new skin, taps the action button (back on the menu, the match follows).
std::unique_ptr<ScreenGuide> MakeShopGuide();

}  // namespace app

#pragma once
#include <memory>

#include "app/ScreenGuide.h"

namespace app {

// Autoplay through the first-start tutorial (see TutorialGuide.cpp).
std::unique_ptr<ScreenGuide> MakeTutorialGuide();

}  // namespace app

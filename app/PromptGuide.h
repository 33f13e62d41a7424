#pragma once
#include <memory>

#include "app/ScreenGuide.h"

namespace app {

// Answers the prompts as a new player would: accepts the privacy policy, and leaves the rate
// prompt with Later (which opens no page, in a window either).
std::unique_ptr<ScreenGuide> MakePromptGuide();

}  // namespace app

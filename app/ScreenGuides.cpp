#include "app/PromptGuide.h"
#include "app/ScreenGuide.h"

namespace app {

std::vector<std::unique_ptr<ScreenGuide>> MakeScreenGuides(const Options&) {
    std::vector<std::unique_ptr<ScreenGuide>> guides;
    guides.push_back(MakePromptGuide());  // the privacy prompt covers every other screen
    return guides;
}

}  // namespace app

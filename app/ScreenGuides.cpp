#include "app/ScreenGuide.h"

#include "app/AdPanelGuide.h"

namespace app {

std::vector<std::unique_ptr<ScreenGuide>> MakeScreenGuides(const Options&) {
    std::vector<std::unique_ptr<ScreenGuide>> guides;
    guides.push_back(std::make_unique<AdPanelGuide>());
    return guides;
}

}  // namespace app

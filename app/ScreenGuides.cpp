#include "app/ScreenGuide.h"

namespace app {

std::vector<std::unique_ptr<ScreenGuide>> MakeScreenGuides(const Options&) {
    std::vector<std::unique_ptr<ScreenGuide>> guides;
    return guides;
}

}  // namespace app

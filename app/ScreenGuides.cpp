/*
 * Builds the list that the session walks front to back each frame; it asks every guide even when
 * an earlier one is busy, so the order settles who acts first, not who acts at all.
 */
#include "app/PromptGuide.h"
#include "app/ScreenGuide.h"

#include "app/AdOverlayGuide.h"
#include "app/AdPanelGuide.h"
#include "app/RouletteGuide.h"
#include "app/ShopGuide.h"
#include "app/TutorialGuide.h"

namespace app {

std::vector<std::unique_ptr<ScreenGuide>> MakeScreenGuides(const Options& options) {
    std::vector<std::unique_ptr<ScreenGuide>> guides;
    guides.push_back(MakePromptGuide());  // the privacy prompt covers every other screen
    guides.push_back(MakeTutorialGuide());
    guides.push_back(std::make_unique<AdPanelGuide>());
    guides.push_back(std::make_unique<AdOverlayGuide>(options.adVideos));
    guides.push_back(MakeRouletteGuide(options));
    guides.push_back(MakeShopGuide());
    return guides;
}

}  // namespace app

/*
 * Taps the buttons of an advert on show and reports busy until it is gone.
 */
#include "app/AdOverlayGuide.h"

#include "app/ScreenTaps.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/scene/World.h"

namespace app {

bool AdOverlayGuide::Act(eng::World& world) {
    const auto* overlay = world.FindFirstOfType<eng::ads::AdOverlay>();
    if (!overlay || !overlay->Network().Showing()) return false;
    // A null button means there is nothing to tap yet, so the call just waits.
    if (eng::SceneObject* close = overlay->CloseButton()) TapMiddle(*close);
    if (videos_ == enAdVideos::SKIP)
        if (eng::SceneObject* skip = overlay->SkipButton()) TapMiddle(*skip);
    return true;  // busy until the advert has gone
}

}  // namespace app

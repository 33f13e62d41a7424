#pragma once
#include "app/ScreenGuide.h"

namespace app {

// Autoplay before an advert of our local network, in a window: it closes an interstitial once the
// close button is on offer, and watches a rewarded video to its end, or taps Skip as soon as it
// can when --ad-videos skip. Headless there is no advert on screen and it has nothing to do.
class AdOverlayGuide final : public ScreenGuide {
public:
    explicit AdOverlayGuide(enAdVideos videos) : videos_(videos) {}
    bool Act(eng::World& world) override;

private:
    enAdVideos videos_;
};

}  // namespace app

/*
 * Measures, in simulated seconds, how long autoplay's guide leaves an advert of the local ad
 * network on screen, and which result the advert then reports. The fixture starts the network and
 * puts its overlay into the world. A test shows an advert, runs the frames that bring it up, then
 * asks the guide before each further step until the guide has nothing left to do.
 */
#include "app/AdOverlayGuide.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/ui/UiService.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::ads::enShowResult;

// The three waits differ so that the measured time tells which way an advert ended: 2 s is a
// close, 3 s a skip, 6 s a video watched through.
eng::ads::AdSettings Settings() {
    eng::ads::AdSettings s;
    s.fillDelaySeconds = 0.0f;
    s.closeAfterSeconds = 2.0f;
    s.videoSeconds = 6.0f;
    s.skipAfterSeconds = 3.0f;
    return s;
}

// Autoplay in front of our network's adverts: the guide is asked once a frame, as the session does.
class AdOverlayGuideTest : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        eng::UiService::Of(*world).SetScreenSize({540, 960});
        network.Initialize("game", false);
        eng::ads::AdOverlay::Create(*world, network);
        Frames();
    }
    // Frames until the guide is no longer busy; the seconds it took.
    float GuideUntilIdle(app::AdOverlayGuide& guide) {
        int frames = 0;
        // The cap ends the loop for a guide that stays busy; an idle answer to the first question
        // gives 0 seconds.
        while (guide.Act(*world) && frames < 6000) {
            Frames();
            ++frames;
        }
        return static_cast<float>(frames) * FRAME;
    }

    eng::ads::LocalAdNetwork network{Settings(), 1};
    std::vector<enShowResult> results;
};

TEST_F(AdOverlayGuideTest, HasNothingToDoWithoutAnAdvert) {
    app::AdOverlayGuide guide(app::enAdVideos::WATCH);
    EXPECT_FALSE(guide.Act(*world));
}

TEST_F(AdOverlayGuideTest, ClosesAnInterstitialOnceItMay) {
    app::AdOverlayGuide guide(app::enAdVideos::WATCH);
    network.Show(network.GetPlacementContent("video"));
    Frames();
    EXPECT_NEAR(GuideUntilIdle(guide), 2.0f, 0.1f);
    EXPECT_EQ(network.Showing(), nullptr);
}

TEST_F(AdOverlayGuideTest, WatchesAVideoToItsEndOrSkipsItAsTold) {
    struct Case {
        app::enAdVideos videos;
        enShowResult result;
        float seconds;
    };
    for (const Case c : {Case{app::enAdVideos::WATCH, enShowResult::FINISHED, 6.0f},
                         Case{app::enAdVideos::SKIP, enShowResult::SKIPPED, 3.0f}}) {
        // Both cases run in one fixture, so the first case's result has to go before the second is
        // compared.
        results.clear();
        app::AdOverlayGuide guide(c.videos);
        network.Show(network.GetPlacementContent("rewardedVideo"), [this](enShowResult r) { results.push_back(r); });
        Frames();
        EXPECT_NEAR(GuideUntilIdle(guide), c.seconds, 0.1f);
        // Comparing the whole list also fails a callback that came twice.
        EXPECT_EQ(results, std::vector<enShowResult>{c.result});
    }
}

}  // namespace

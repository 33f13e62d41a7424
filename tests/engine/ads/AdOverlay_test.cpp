/*
 * Drives the advert overlay in a real world and checks what a player would see and be able to tap.
 * The fixture puts a tap-counting button under the overlay, starts a LocalAdNetwork and hands it
 * to the overlay; the tests then ask the network for adverts and look at the overlay's objects by
 * name. The tests never advance the network themselves: they run world frames and expect its state
 * to move on with them. Video results arrive through a callback into a list the tests compare.
 */
#include "engine/ads/AdOverlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::ads::AdOverlay;
using eng::ads::AdSettings;
using eng::ads::enShowResult;
using eng::ads::LocalAdNetwork;

// With no fill delay a placement can be ready at the first question, so tests need no wait before
// a show. The other durations are the source of the numbers the tests expect: 3 s to the close
// button, 10 s of video, 4 s to the skip. With a single house advert, the banner title is known
// beforehand.
AdSettings Settings() {
    AdSettings s;
    s.fillDelaySeconds = 0.0f;
    s.closeAfterSeconds = 3.0f;
    s.videoSeconds = 10.0f;
    s.skipAfterSeconds = 4.0f;
    s.bannerLoadSeconds = 0.5f;
    s.houseAds = {{4, {"Wear the crown", "Надень корону"}, {"Win the King", "Выиграй Короля"}}};
    return s;
}

// A world with a game screen under the overlay: one full-screen button that counts the taps it gets.
class AdOverlayTest : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        eng::UiService::Of(*world).SetScreenSize({540, 960});
        auto* screens = world->CreateObject("Screens")->AddComponent<eng::Canvas>();
        screens->sortingOrder = 10;
        eng::SceneObject* under = world->CreateObject("GameButton", &screens->Object().transform);
        // Stretched from corner to corner, so a tap anywhere that gets past the overlay is
        // counted.
        under->AddComponent<eng::RectTransform>()->SetStretch({0, 0}, {1, 1});
        under->AddComponent<eng::Image>();
        under->AddComponent<eng::Button>()->onClick.AddListener([this] { ++gameTaps; });
        // Banners have an initialisation of their own; without the second call no banner would
        // load.
        network.Initialize("game", false);
        network.InitializeBanner("game", false);
        overlay = &AdOverlay::Create(*world, network);
        Frames();
    }

    // The middle is worked out in the frame's own coordinates and then turned into a screen
    // position by Point. Down and up carry the same pointer number and are queued together before
    // the frames run, so they make one whole tap.
    void TapOn(const eng::SceneObject& object) {
        const eng::RectFrame frame = object.GetComponent<eng::RectTransform>()->Frame();
        const glm::vec2 middle = frame.Point((frame.Min() + frame.Max()) * 0.5f);
        eng::Input::PushPointer({eng::enPointerPhase::DOWN, 3, middle});
        eng::Input::PushPointer({eng::enPointerPhase::UP, 3, middle});
        Frames();
    }
    void TapAt(glm::vec2 screen) {
        eng::Input::PushPointer({eng::enPointerPhase::DOWN, 3, screen});
        eng::Input::PushPointer({eng::enPointerPhase::UP, 3, screen});
        Frames();
    }
    // Returns null both for a missing object and for one hidden by itself or by a parent, so the
    // tests do not depend on how the overlay hides things.
    const eng::SceneObject* Shown(const char* name) {
        eng::SceneObject* o =
            overlay->Object().transform.Find(name) ? &overlay->Object().transform.Find(name)->Object() : nullptr;
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void ShowVideo() {
        ASSERT_TRUE(network.IsReady("rewardedVideo"));
        network.Show(network.GetPlacementContent("rewardedVideo"), [this](enShowResult r) { results.push_back(r); });
        Frames();
    }
    std::string TextOf(const char* path) {
        eng::Transform* t = overlay->Object().transform.Find(path);
        return t ? t->Object().GetComponent<eng::Text>()->text : "<none>";
    }

    LocalAdNetwork network{Settings(), 1};
    AdOverlay* overlay = nullptr;
    int gameTaps = 0;
    std::vector<enShowResult> results;
};

TEST_F(AdOverlayTest, AnInterstitialCoversTheGameUntilTheViewerClosesIt) {
    ASSERT_TRUE(network.IsReady("video"));
    network.Show(network.GetPlacementContent("video"));
    Frames();
    ASSERT_NE(Shown("Interstitial"), nullptr);
    EXPECT_EQ(overlay->CloseButton(), nullptr) << "not closable during its close delay";
    TapAt({270, 480});
    EXPECT_EQ(gameTaps, 0) << "the game under the advert took a tap";

    Seconds(1.0f);
    // The countdown rounds up: a little under 2 of the 3 seconds remain.
    EXPECT_EQ(TextOf("Interstitial/Shadow/Card/Close/Countdown"), "2");
    // 1.0 + 2.1 = 3.1 s, just past the close delay of 3 s.
    Seconds(2.1f);
    ASSERT_NE(overlay->CloseButton(), nullptr);
    TapOn(*overlay->CloseButton());
    EXPECT_EQ(network.Showing(), nullptr);
    EXPECT_EQ(Shown("Interstitial"), nullptr);
    TapAt({270, 480});
    EXPECT_EQ(gameTaps, 1) << "the game takes taps again once the advert has gone";
}

TEST_F(AdOverlayTest, AVideoCountsDownAndItsSkipButtonOpensAfterTheSkipDelay) {
    ShowVideo();
    ASSERT_NE(Shown("RewardedVideo"), nullptr);
    EXPECT_EQ(TextOf("RewardedVideo/Countdown"), "Reward in 10 s");
    EXPECT_EQ(TextOf("RewardedVideo/Skip/Text"), "Skip in 4 s");
    // About 7.5 s of the video remain, shown as 8, and the skip delay of 4 s has not passed yet.
    Seconds(2.5f);
    EXPECT_EQ(TextOf("RewardedVideo/Countdown"), "Reward in 8 s");
    EXPECT_EQ(overlay->SkipButton(), nullptr);
    Seconds(2.0f);
    ASSERT_NE(overlay->SkipButton(), nullptr);
    EXPECT_EQ(TextOf("RewardedVideo/Skip/Text"), "Skip");
    TapOn(*overlay->SkipButton());
    EXPECT_EQ(results, std::vector<enShowResult>{enShowResult::SKIPPED});
    EXPECT_EQ(Shown("RewardedVideo"), nullptr);
}

TEST_F(AdOverlayTest, AVideoPlaysOnInRealTimeWhileTheGameIsPaused) {
    ShowVideo();
    eng::Time::SetTimeScale(0.0f);
    Seconds(10.2f);
    // The scale is set through a static call, so it is put back before the checks.
    eng::Time::SetTimeScale(1.0f);
    EXPECT_EQ(results, std::vector<enShowResult>{enShowResult::FINISHED});
    EXPECT_EQ(Shown("RewardedVideo"), nullptr);
}

TEST_F(AdOverlayTest, TheBannerShowsOnceLoadedAndSurvivesASceneLoad) {
    world->RegisterScene("next", [](eng::World& w) { w.CreateObject("Something"); });
    network.BannerLoad("banner");
    network.BannerShow("banner");
    Frames();
    EXPECT_EQ(Shown("Banner"), nullptr) << "shown before it had loaded";
    Seconds(0.6f);
    ASSERT_NE(Shown("Banner"), nullptr);
    EXPECT_EQ(TextOf("Banner/Title"), "Wear the crown");
    // The strip must finish sliding in before its edges are measured.
    Seconds(AdOverlay::COME_IN_SECONDS);
    // Slid in, the strip lies along the bottom edge: 150 canvas units at half a pixel each.
    const eng::RectFrame strip = Shown("Banner")->GetComponent<eng::RectTransform>()->Frame();
    EXPECT_NEAR(strip.Point(strip.Min()).y, 0.0f, 0.01f);
    EXPECT_NEAR(strip.Point(strip.Max()).y, AdOverlay::BANNER_HEIGHT / 2.0f, 0.01f);

    world->LoadScene("next");
    Frames();
    // An ASSERT, because the following lines go on using the old overlay pointer, which must still
    // be the living object.
    ASSERT_EQ(world->FindFirstOfType<AdOverlay>(), overlay);
    EXPECT_NE(Shown("Banner"), nullptr);
    network.BannerHide(false);
    Frames();
    EXPECT_EQ(Shown("Banner"), nullptr);
}

}  // namespace

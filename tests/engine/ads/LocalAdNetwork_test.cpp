/*
 * Checks the timing, random draws and callbacks of the local ad network without a world or a
 * screen. The tests start a network through a small wrapper, ask for a placement so that it begins
 * to fill, and step time by hand with Advance. A filled placement can be shown; the show then ends
 * by playing out, a skip, a close or a failure, and a video must report its result exactly once.
 * Banners follow their own load, show and hide calls. Seeds are fixed, so the random draws repeat
 * from run to run.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Log.h"

namespace {

using eng::ads::AdSettings;
using eng::ads::enAdvertKind;
using eng::ads::enContentKind;
using eng::ads::enShowResult;
using eng::ads::LocalAdNetwork;

constexpr const char* VIDEO = "rewardedVideo";
constexpr const char* PAGE = "video";

AdSettings Quick() {
    AdSettings s;
    s.fillDelaySeconds = 1.0f;
    s.closeAfterSeconds = 3.0f;
    s.videoSeconds = 10.0f;
    s.skipAfterSeconds = 4.0f;
    s.bannerLoadSeconds = 0.5f;
    return s;
}

// A network started as the game's adapter starts it, stepped in small frames.
struct Network {
    // Starts both adverts and banners, which are initialised apart. Tests of an unstarted network
    // make a LocalAdNetwork directly instead.
    explicit Network(AdSettings settings = Quick(), uint64_t seed = 7) : net(std::move(settings), seed) {
        net.Initialize("game", false);
        net.InitializeBanner("game", false);
    }
    void Seconds(float s) {
        // The small margin absorbs float rounding in the summed steps; without it a sum that falls
        // just short of the end could add one more step of 0.05 s.
        for (float t = 0.0f; t < s - 1e-4f; t += 0.05f) net.Advance(0.05f);
    }
    // Waits for PLACEMENT to fill (at most a minute).
    bool WaitReady(const char* placement) {
        // 1200 steps of 0.05 s make the minute. The first question also starts the fill, so no
        // separate request is needed.
        for (int i = 0; i < 1200; ++i) {
            if (net.IsReady(placement)) return true;
            net.Advance(0.05f);
        }
        return false;
    }
    // Shows a video of PLACEMENT and keeps every result its callback gets.
    void ShowVideo(const char* placement = VIDEO) {
        // The callback holds a pointer to this wrapper, so the wrapper must stay in place while a
        // video is open.
        net.Show(net.GetPlacementContent(placement), [this](enShowResult r) { results.push_back(r); });
    }
    LocalAdNetwork net;
    std::vector<enShowResult> results;
};

TEST(LocalAdNetwork, PlacementsFillOnlyAfterTheFillDelay) {
    LocalAdNetwork cold(Quick(), 1);
    EXPECT_FALSE(cold.IsReady(VIDEO)) << "nothing fills before the network is started";
    // An unstarted network answers OTHER, while a started one with nothing filled answers NO_FILL.
    EXPECT_EQ(cold.GetPlacementContent(VIDEO).kind, enContentKind::OTHER);

    Network n;
    EXPECT_FALSE(n.net.IsReady(VIDEO));  // the first question starts the fill
    EXPECT_EQ(n.net.GetPlacementContent(VIDEO).kind, enContentKind::NO_FILL);
    // 0.9 s is short of the 1 s fill delay; the next 0.2 s bring it to 1.1 s.
    n.Seconds(0.9f);
    EXPECT_FALSE(n.net.IsReady(VIDEO));
    n.Seconds(0.2f);
    EXPECT_TRUE(n.net.IsReady(VIDEO));
    EXPECT_EQ(n.net.GetPlacementContent(VIDEO).kind, enContentKind::SHOWABLE_AD);
    EXPECT_FALSE(n.net.IsReady(PAGE)) << "each placement fills on its own";

    // A shown advert is used up: the placement fills again one delay later.
    n.ShowVideo();
    EXPECT_FALSE(n.net.IsReady(VIDEO));
    n.Seconds(1.1f);
    EXPECT_TRUE(n.net.IsReady(VIDEO));
}

TEST(LocalAdNetwork, FillAndFailureRatesHoldOverManyRequests) {
    const eng::LogCapture quiet;  // a line for each failed show
    struct Case {
        float fillRate, failureRate;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{1.0f, 0.0f}, Case{0.3f, 0.0f}, Case{1.0f, 1.0f}, Case{1.0f, 0.25f}}) {
        AdSettings s = Quick();
        s.fillRate = c.fillRate;
        s.failureRate = c.failureRate;
        // Lets Skip end a video straight after it starts, so the placement is free for the next
        // draw.
        s.skipAfterSeconds = 0.0f;
        Network n(s, 11);
        // Starts the first fill, so the first Advance in the loop already completes a draw.
        n.net.IsReady(PAGE);
        int fills = 0, failures = 0;
        constexpr int DRAWS = 2000;
        // One fill draw a delay; a filled advert is shown and skipped at once, so each delay is a fresh draw.
        for (int i = 0; i < DRAWS; ++i) {
            n.net.Advance(1.0f);
            if (!n.net.IsReady(PAGE)) continue;
            ++fills;
            n.ShowVideo(PAGE);
            // Nothing on screen right after the show means it failed; its callback has had the
            // result by then.
            if (!n.net.Showing()) {
                ++failures;
                continue;
            }
            n.net.Skip();
        }
        // With 2000 draws at a rate of 0.3 the standard deviation is about 0.01, so 0.04 leaves
        // room for chance but still catches a wrong rate.
        EXPECT_NEAR(fills / double(DRAWS), c.fillRate, 0.04) << c.fillRate;
        // A fill rate of 0 gives no fills, and the failure rate would be divided by zero.
        if (fills > 0) {
            EXPECT_NEAR(failures / double(fills), c.failureRate, 0.04) << c.failureRate;
        }
        EXPECT_EQ(n.results.size(), static_cast<std::size_t>(fills)) << "one result a show";
    }
}

TEST(LocalAdNetwork, AVideoReportsOnceHowItEnded) {
    struct Case {
        const char* name;
        float failureRate;
        float watch;  // when the viewer taps Skip, once (past the length: never)
        enShowResult result;
        float playedFor;  // seconds the video was on screen
    };
    for (const Case c : {Case{"watched", 0.0f, 99.0f, enShowResult::FINISHED, 10.0f},
                         Case{"skipped", 0.0f, 4.5f, enShowResult::SKIPPED, 4.5f},
                         Case{"skip tapped too early, then watched", 0.0f, 2.0f, enShowResult::FINISHED, 10.0f},
                         Case{"failed", 1.0f, 99.0f, enShowResult::FAILED, 0.0f}}) {
        AdSettings s = Quick();
        s.failureRate = c.failureRate;
        Network n(s);
        ASSERT_TRUE(n.WaitReady(VIDEO));
        n.ShowVideo();
        float played = 0.0f;
        bool tapped = false;
        // The 60 s bound ends the loop even if a video never finishes.
        while (n.net.Showing() && played < 60.0f) {
            if (!tapped && played >= c.watch) {
                n.net.Skip();
                tapped = true;
            }
            // Leaves before another step is added, so a skipped video is not credited with time
            // after its end.
            if (!n.net.Showing()) break;
            n.net.Advance(0.05f);
            played += 0.05f;
        }
        // Further calls and 20 s more after the end try to provoke a second report.
        n.net.Skip();
        n.net.Close();
        n.Seconds(20.0f);  // nothing later reports again
        ASSERT_EQ(n.results.size(), 1u) << c.name;
        EXPECT_EQ(n.results[0], c.result) << c.name;
        // 0.11 allows for two steps of 0.05 s and some rounding.
        EXPECT_NEAR(played, c.playedFor, 0.11f) << c.name;
    }
}

TEST(LocalAdNetwork, ANextAdvertMayBeAskedForFromTheFinishCallback) {
    AdSettings s = Quick();
    // The placement has to be ready again inside the callback, so there can be no fill delay.
    s.fillDelaySeconds = 0.0f;
    Network n(s);
    ASSERT_TRUE(n.net.IsReady(VIDEO));
    int finished = 0;
    n.net.Show(n.net.GetPlacementContent(VIDEO), [&](enShowResult) {
        ++finished;
        // The network must have cleared the finished video before it reports; otherwise this show
        // would be refused as one over an advert on screen and give FAILED.
        n.ShowVideo();  // the next one starts while the first is being reported
    });
    // The first video ends after 10 s, so the second has just begun here and ends within the next
    // 10.1 s.
    n.Seconds(10.1f);
    EXPECT_EQ(finished, 1);
    ASSERT_NE(n.net.Showing(), nullptr);
    EXPECT_EQ(n.net.Showing()->kind, enAdvertKind::REWARDED_VIDEO);
    n.Seconds(10.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(n.results, std::vector<enShowResult>{enShowResult::FINISHED});
}

TEST(LocalAdNetwork, RefusedShowsFailAtOnceAndLeaveTheScreenAlone) {
    Network n;
    // Nobody has asked for this placement, so its content is not showable and the show fails
    // through the callback at once.
    n.ShowVideo();  // nothing filled yet
    EXPECT_EQ(n.results, std::vector<enShowResult>{enShowResult::FAILED});
    EXPECT_EQ(n.net.Showing(), nullptr);

    ASSERT_TRUE(n.WaitReady(VIDEO));
    ASSERT_TRUE(n.WaitReady(PAGE));
    n.net.Show(n.net.GetPlacementContent(PAGE));
    ASSERT_NE(n.net.Showing(), nullptr);
    n.ShowVideo();  // over the interstitial on screen
    EXPECT_EQ(n.results, (std::vector<enShowResult>{enShowResult::FAILED, enShowResult::FAILED}));
    EXPECT_EQ(n.net.Showing()->kind, enAdvertKind::INTERSTITIAL);
    EXPECT_TRUE(n.net.IsReady(VIDEO)) << "a refused show uses nothing up";
}

TEST(LocalAdNetwork, AnInterstitialClosesOnlyAfterItsCloseDelay) {
    Network n;
    ASSERT_TRUE(n.WaitReady(PAGE));
    n.net.Show(n.net.GetPlacementContent(PAGE));
    n.Seconds(2.9f);
    EXPECT_FALSE(n.net.CanClose());
    // 3.0 - 2.9 leaves 0.1 s, give or take one step.
    EXPECT_NEAR(n.net.SecondsLeft(), 0.1f, 0.06f);
    n.net.Close();
    ASSERT_NE(n.net.Showing(), nullptr) << "closed before its time";
    n.Seconds(60.0f);
    ASSERT_NE(n.net.Showing(), nullptr) << "an interstitial waits for the viewer";
    EXPECT_TRUE(n.net.CanClose());
    n.net.Close();
    EXPECT_EQ(n.net.Showing(), nullptr);
}

TEST(LocalAdNetwork, HouseAdvertsTakeTurns) {
    AdSettings s = Quick();
    s.fillDelaySeconds = 0.0f;
    // Allows each advert to be closed at once, so the loop needs no time steps.
    s.closeAfterSeconds = 0.0f;
    s.houseAds = {{4, {"a", "а"}, {"a", "а"}}, {10, {"b", "б"}, {"b", "б"}}};
    Network n(s);
    std::vector<int> skins;
    for (int i = 0; i < 3; ++i) {
        n.net.Show(n.net.GetPlacementContent(PAGE));
        ASSERT_NE(n.net.Showing(), nullptr);
        skins.push_back(n.net.Showing()->ad->skin);
        n.net.Close();
    }
    // Two adverts over three shows: the third show has to wrap around to the first.
    EXPECT_EQ(skins, (std::vector<int>{4, 10, 4}));
}

TEST(LocalAdNetwork, TheBannerLoadsAfterItsLoadTimeAndAHideKeepsIt) {
    LocalAdNetwork cold(Quick(), 1);
    cold.BannerLoad("banner");
    // Ten times the banner load time, so a banner that was merely slow would have appeared.
    cold.Advance(5.0f);
    EXPECT_FALSE(cold.BannerIsLoaded()) << "no banner before its interface is started";

    Network n;
    n.net.BannerLoad("banner");
    // Asked for before the load is done; the request is remembered, and the banner appears by
    // itself once loaded.
    n.net.BannerShow("banner");
    n.Seconds(0.4f);
    EXPECT_FALSE(n.net.BannerIsLoaded());
    EXPECT_FALSE(n.net.BannerVisible()) << "shown but not loaded draws nothing";
    n.Seconds(0.2f);
    EXPECT_TRUE(n.net.BannerIsLoaded());
    EXPECT_TRUE(n.net.BannerVisible());

    n.net.BannerHide(false);
    EXPECT_FALSE(n.net.BannerVisible());
    EXPECT_TRUE(n.net.BannerIsLoaded()) << "a hide without destroy keeps it";
    n.net.BannerShow("banner");
    EXPECT_TRUE(n.net.BannerVisible()) << "shown again without a new load";

    n.net.BannerHide(true);
    EXPECT_FALSE(n.net.BannerIsLoaded());
    // A destroyed banner needs a new BannerLoad; asking to show it is not enough.
    n.net.BannerShow("banner");
    EXPECT_FALSE(n.net.BannerVisible());
}

TEST(LocalAdNetwork, ABannerWithoutAFillTriesAgainOnTheNextRequest) {
    AdSettings s = Quick();
    s.fillRate = 0.5f;
    Network n(s, 5);
    int requests = 0, misses = 0;
    while (!n.net.BannerIsLoaded() && requests < 50) {
        n.net.BannerLoad("banner");
        ++requests;
        // Just past the load time of 0.5 s, when the draw for this request has been made.
        n.Seconds(0.6f);
        if (n.net.BannerIsLoaded()) break;
        ++misses;
        n.Seconds(5.0f);
        EXPECT_FALSE(n.net.BannerIsLoaded()) << "a miss waits for the next request";
    }
    EXPECT_TRUE(n.net.BannerIsLoaded());
    // Depends on seed 5 and on the order in which the network draws. A change to either may make
    // the first request succeed and fail this check, though the retry itself still works.
    EXPECT_GT(misses, 0) << "this seed's first draw misses, so the retry is exercised";
}

}  // namespace

/*
 * Runs the ad network adapter against a scripted network that counts what it is asked and answers
 * as each test sets it. The adapter starts in the first frame, then polls for its banner and for
 * requested ads every 0.25 s of game time, giving up waiting at the 32nd check. Tests step time in
 * frames of 1/64 s, so a poll falls on every 16th frame, and compare the network's counts just
 * before and just after a deadline. Table-driven tests call TearDown and SetUp for each row, which
 * gives a new world, adapter and network; settings and listeners must be applied again after that.
 */
#include "game/ads/AdNetworkBackground.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using eng::ads::enContentKind;
using eng::ads::enShowResult;
using eng::ads::FakeAdNetwork;

class AdNetworkBackgroundTest : public AdsFixture {
protected:
    // Counts each result event.
    void Count() {
        // Table-driven tests call this once per row, so the counts start again at zero and the
        // listeners go on the row's new adapter.
        finished = skipped = failed = 0;
        adapter->RewardedVideoFinished().AddListener([this] { ++finished; });
        adapter->RewardedVideoSkipped().AddListener([this] { ++skipped; });
        adapter->RewardedVideoFailed().AddListener([this] { ++failed; });
    }
    int finished = 0, skipped = 0, failed = 0;
};

TEST_F(AdNetworkBackgroundTest, StartInitializesBothInterfacesEvenWithoutAGameId) {
    for (const char* gameId : {"throng-test", ""}) {
        TearDown();
        SetUp();
        // Set before the first frame, because the adapter reads these fields when it starts there;
        // the log capture has to be in place by then too.
        adapter->gameId = gameId;
        adapter->testMode = true;
        eng::LogCapture log;
        Frames(1, POLL_FRAME);
        EXPECT_EQ(log.Contains("gameId is empty"), std::string(gameId).empty()) << '"' << gameId << '"';
        EXPECT_EQ(network.Asked().initialize, 1);
        EXPECT_EQ(network.Asked().initializeBanner, 1);
        EXPECT_EQ(network.Asked().gameId, gameId);
        EXPECT_TRUE(network.Asked().testMode);
        EXPECT_TRUE(network.BannerShown()) << "a banner that loads at once is shown at start";
    }
}

TEST_F(AdNetworkBackgroundTest, TheBannerShowsOnceLoadedAndAtTheLatestByThe32ndCheck) {
    struct Case {
        int loadedAfter;
        float notBy, by;  // seconds
    };
    // The first check comes with the first load request, the others every 0.25 s.
    const Case cases[] = {{2, 0.49f, 0.51f}, {FakeAdNetwork::NEVER, 7.74f, 7.76f}};
    // With two failed checks, at 0 and 0.25 s, the third at 0.5 s finds the banner loaded. With a
    // banner that does not load, the 32nd check comes at 31 * 0.25 = 7.75 s and shows it anyway.
    // Each limit is tested 0.01 s to either side.
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        network.SetBannerLoadedAfter(c.loadedAfter);
        Frames(1, POLL_FRAME);
        Polls(c.notBy);
        EXPECT_FALSE(network.BannerShown()) << c.loadedAfter;
        Polls(c.by - c.notBy);
        EXPECT_TRUE(network.BannerShown()) << c.loadedAfter;
        // Taken once the banner is up, so that five more seconds reveal any load request from a
        // routine still running.
        const int loads = network.Asked().bannerLoads;
        Polls(5.0f);
        EXPECT_EQ(network.Asked().bannerShows, 1) << "the routine ended with its show";
        EXPECT_EQ(network.Asked().bannerLoads, loads);
    }
}

TEST_F(AdNetworkBackgroundTest, ANeverReadyNetworkEndsBothAdsAfter32ChecksWithNoEffect) {
    network.SetReadyAfter(adapter->placementPageAdsId, FakeAdNetwork::NEVER);
    network.SetReadyAfter(adapter->placementRewardedAdsId, FakeAdNetwork::NEVER);
    Count();
    Frames(1, POLL_FRAME);
    // Only the checks made from here on are compared, so the result does not depend on what the
    // start asked.
    const int before = network.Asked().readyChecks;
    adapter->ShowPageAds();
    adapter->ShowRewardewAds();
    Polls(7.74f);
    // Each request checks at once and then every 0.25 s, so by 7.74 s each has made 31 checks, the
    // last at 7.5 s. The 32nd comes at 7.75 s. The factor 2 is for the two kinds, which wait
    // independently.
    EXPECT_EQ(network.Asked().readyChecks - before, 2 * 31);
    Polls(0.02f);
    EXPECT_EQ(network.Asked().readyChecks - before, 2 * 32);
    Polls(10.0f);
    EXPECT_EQ(network.Asked().readyChecks - before, 2 * 32) << "both gave up";
    EXPECT_EQ(network.Asked().shows + network.Asked().showsWithCallback, 0);
    EXPECT_EQ(finished + skipped + failed, 0);
}

TEST_F(AdNetworkBackgroundTest, ASecondRequestOfAKindReplacesTheOneStillWaiting) {
    for (const bool rewarded : {false, true}) {
        TearDown();
        SetUp();
        const std::string& placement = rewarded ? adapter->placementRewardedAdsId : adapter->placementPageAdsId;
        // The network refuses four checks, counted over both requests, and accepts the fifth. A
        // first routine left running would poll beside the second, adding a check and a second
        // show.
        network.SetReadyAfter(placement, 4);
        Frames(1, POLL_FRAME);
        for (int request = 0; request < 2; ++request) {
            rewarded ? adapter->ShowRewardewAds() : adapter->ShowPageAds();
            Polls(0.25f);
        }
        Polls(3.0f);
        EXPECT_EQ(network.Asked().shows + network.Asked().showsWithCallback, 1) << placement;
        EXPECT_EQ(network.Asked().readyChecks, 5) << placement << ": one routine polled at a time";
    }
}

TEST_F(AdNetworkBackgroundTest, OnlyShowableContentIsShownAndInterstitialsHaveNoCallback) {
    struct Case {
        enContentKind kind;
        int shows;
    };
    for (const Case& c :
         {Case{enContentKind::SHOWABLE_AD, 1}, Case{enContentKind::NO_FILL, 0}, Case{enContentKind::OTHER, 0}}) {
        TearDown();
        SetUp();
        Count();
        network.SetContentKind(c.kind);
        adapter->ShowPageAds();
        adapter->ShowRewardewAds();
        // Longer than the 7.75 s a request can wait, so a zero count means the content was refused
        // and not merely late.
        Polls(9.0f);
        EXPECT_EQ(network.Asked().shows, c.shows);
        EXPECT_EQ(network.Asked().showsWithCallback, c.shows);
        // The network's preset result ends a video as soon as it is shown, so the count of
        // finished videos equals the count of shows. An interstitial that reported its end as well
        // would make it 2.
        EXPECT_EQ(finished, c.shows) << "only the rewarded video reports its end";
        EXPECT_EQ(skipped + failed, 0);
    }
}

TEST_F(AdNetworkBackgroundTest, EachShowResultFiresItsOwnEventAndAnUnknownOneNone) {
    struct Case {
        int result;
        int finished, skipped, failed;
    };
    // Results 0, 1 and 2 mean failed, skipped and finished. The values 3 and -1 lie outside these
    // and must fire no event, yet still end the video.
    const Case cases[] = {{0, 0, 0, 1}, {1, 0, 1, 0}, {2, 1, 0, 0}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Count();
        // Without a preset result the video keeps playing until Finish is called, which lets the
        // playing state be checked first.
        network.SetShowResult(std::nullopt);
        adapter->ShowRewardewAds();
        // No frame is needed here: the request makes its first check inside the call, and the
        // network is ready.
        ASSERT_TRUE(network.VideoPlaying());
        EXPECT_TRUE(adapter->RewardedVideoPlaying());
        network.Finish(static_cast<enShowResult>(c.result));
        EXPECT_FALSE(adapter->RewardedVideoPlaying()) << "whatever it reports, the video has ended";
        EXPECT_EQ(finished, c.finished) << c.result;
        EXPECT_EQ(skipped, c.skipped) << c.result;
        EXPECT_EQ(failed, c.failed) << c.result;
    }
}

TEST_F(AdNetworkBackgroundTest, AReloadedCopyRemovesItselfAndTheFirstKeepsItsListeners) {
    Count();
    Frames(1, POLL_FRAME);
    // Reloading builds the scene again and points the fixture's adapter at the new copy, so the
    // surviving one has to be remembered here.
    game::AdNetworkBackground* first = adapter;
    world->ReloadScene();
    // Gives the copy time to start and its removal time to take effect before the adapters are
    // counted.
    Frames(2, POLL_FRAME);
    EXPECT_EQ(world->FindAllOfType<game::AdNetworkBackground>().size(), 1u);
    EXPECT_EQ(world->FindFirstOfType<game::AdNetworkBackground>(), first);
    EXPECT_EQ(game::AdNetworkBackground::Instance(), first);
    EXPECT_EQ(network.Asked().initialize, 1) << "the copy started nothing";
    EXPECT_EQ(network.Asked().bannerShows, 1);
    first->ShowRewardewAds();
    EXPECT_EQ(finished, 1) << "the first adapter still reports to its listeners";
}

TEST_F(AdNetworkBackgroundTest, TheWaitsFollowTheGamesTimeScale) {
    // One refusal makes the first check fail inside the request, which leaves the second waiting
    // 0.25 s of scaled time. At scale 0 that wait stands still however many frames pass; back at
    // scale 1, 0.3 s is enough to finish it.
    network.SetReadyAfter(adapter->placementPageAdsId, 1);
    adapter->ShowPageAds();
    eng::Time::SetTimeScale(0.0f);
    Polls(2.0f);
    EXPECT_EQ(network.Asked().shows, 0) << "paused, the second check never comes";
    eng::Time::SetTimeScale(1.0f);
    Polls(0.3f);
    EXPECT_EQ(network.Asked().shows, 1);
}

}  // namespace

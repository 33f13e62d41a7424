/*
 * Checks the scripted ad network that other tests can steer: readiness is counted in questions,
 * banner loading in load calls, and a video can be held open until the test ends it. No time
 * passes in these tests; the calls alone move the state.
 */
#include "engine/ads/FakeAdNetwork.h"

#include <gtest/gtest.h>

namespace {

using eng::ads::enShowResult;
using eng::ads::FakeAdNetwork;

TEST(FakeAdNetwork, ReadinessFollowsItsScriptPerPlacementAndForAll) {
    FakeAdNetwork fake;
    fake.SetReadyAfter("rewardedVideo", 2);
    // Set after the script for "rewardedVideo", which must keep its own count of 2: two refusals,
    // then ready.
    fake.SetReadyAfterForAll(FakeAdNetwork::NEVER);
    EXPECT_FALSE(fake.IsReady("rewardedVideo"));
    EXPECT_FALSE(fake.IsReady("rewardedVideo"));
    EXPECT_TRUE(fake.IsReady("rewardedVideo")) << "ready at the third check";
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(fake.IsReady("video")) << "never ready";
}

TEST(FakeAdNetwork, AHeldVideoEndsOnceWhenFinished) {
    FakeAdNetwork fake;
    // Without a preset result the video stays open until Finish.
    fake.SetShowResult(std::nullopt);
    int calls = 0;
    fake.Show(fake.GetPlacementContent("rewardedVideo"), [&](enShowResult r) {
        ++calls;
        EXPECT_EQ(r, enShowResult::SKIPPED);
    });
    EXPECT_TRUE(fake.VideoPlaying());
    fake.Finish(enShowResult::SKIPPED);
    fake.Finish(enShowResult::FINISHED);
    EXPECT_EQ(calls, 1);
}

TEST(FakeAdNetwork, ABannerHideKeepsItLoadedUnlessItDestroysIt) {
    FakeAdNetwork fake;
    fake.SetBannerLoadedAfter(1);
    fake.BannerLoad("banner");
    // Loaded after 1 means the first call still leaves it unloaded and the second completes it.
    EXPECT_FALSE(fake.BannerIsLoaded());
    fake.BannerLoad("banner");
    ASSERT_TRUE(fake.BannerIsLoaded());
    fake.BannerShow("banner");
    fake.BannerHide(false);
    EXPECT_FALSE(fake.BannerShown());
    EXPECT_TRUE(fake.BannerIsLoaded());
    fake.BannerHide(true);
    EXPECT_FALSE(fake.BannerIsLoaded()) << "a destroyed banner loads again from the start";
}

}  // namespace

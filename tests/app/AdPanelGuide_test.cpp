/*
 * Runs autoplay's guide for the ad panels against the real match scene and checks what its taps
 * bring about: rewards granted, videos shown, panels hidden and the menu left as it was. Scene
 * data and store are made once for the suite, while each test gets its own world and scripted
 * network. A test starts the ad flow through AdsManager, then lets Guide() alternate between
 * asking the guide and stepping a frame.
 */
#include "app/AdPanelGuide.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/ads/FakeAdNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameStatManager.h"
#include "game/scene/MatchScene.h"
#include "tests/support/FreshStore.h"

namespace {

using eng::ads::FakeAdNetwork;
using game::AdsManager;

// The real match scene on its menu, with the ad flow's panels from the screens' data, over a
// scripted network; autoplay's guide answers the panels with taps.
class AdPanelGuideTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        store = std::make_unique<testsupport::FreshStore>("app-ad-guide");
        store->AsReturningPlayer("Throng");  // the menu, not the first start's privacy prompt
        eng::Result<game::SceneData> loaded = game::LoadSceneData(THRONG_DATA_DIR "/city.json");
        // A fatal assertion returns from this function alone, leaving `data` null, so the message
        // here is the one to read when the tests after it fail.
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        data = std::make_unique<game::SceneData>(*loaded);
    }
    static void TearDownTestSuite() {
        data.reset();
        store.reset();
    }
    void SetUp() override {
        // The network is registered before the scene loads, so components that ask for it as they
        // start find this one.
        eng::ads::SetNetwork(&network);
        world = std::make_unique<eng::World>();
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        game::RegisterMatchScene(*world, *data);
        world->LoadScene(game::MATCH_SCENE);
        world->RunFrames(30);
    }
    void TearDown() override {
        // The world is destroyed while the network is still registered and alive; swapping the two
        // lines would tear the scene down with no network set.
        world.reset();
        eng::ads::SetNetwork(nullptr);
    }
    // Frames with the guide asked each, until it has nothing to do; the frames it was busy.
    int Guide(int maxFrames = 3000) {
        // A new guide for each call, so no count it keeps runs on from an earlier call.
        app::AdPanelGuide guide;
        for (int f = 0; f < maxFrames; ++f) {
            // Asked before the step, so 0 means idle from the start, and a result equal to
            // `maxFrames` means still busy when the frames ran out. That is why the tests check
            // for less than 3000.
            if (!guide.Act(*world)) return f;
            world->RunFrames(1);
        }
        return maxFrames;
    }

    static inline std::unique_ptr<testsupport::FreshStore> store;
    static inline std::unique_ptr<game::SceneData> data;
    std::unique_ptr<eng::World> world;
    FakeAdNetwork network;
};

TEST_F(AdPanelGuideTest, WatchesTheVideoAndClosesTheResultWithoutTouchingTheMenuBelow) {
    EXPECT_EQ(Guide(), 0) << "no panel before any ad was asked for";
    int rewards = 0;
    AdsManager::ShowRewardedVideo([&] { ++rewards; }, nullptr, nullptr, false);
    const int busy = Guide();
    EXPECT_LT(busy, 3000);
    EXPECT_GT(busy, 0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(network.Asked().showsWithCallback, 1) << "one tap on OK, one video";
    EXPECT_TRUE(AdsManager::Instance()->panelFinish->IsInState("Hide"));
    EXPECT_EQ(game::GameStatManager::Instance()->curGameState, game::enGameState::MENU)
        << "no tap reached the menu's buttons through a panel";
}

TEST_F(AdPanelGuideTest, ClosesALoadingPanelThatNeverGetsAVideo) {
    // No video will become ready, so the loading panel can go away only by being closed, which
    // must report `closed` once and grant nothing.
    network.SetReadyAfter("rewardedVideo", FakeAdNetwork::NEVER);
    int rewards = 0, closed = 0;
    AdsManager::ShowRewardedVideo([&] { ++rewards; }, nullptr, [&] { ++closed; }, true);
    EXPECT_LT(Guide(), 3000);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(AdsManager::Instance()->panelLoad->IsInState("Hide"));
}

TEST_F(AdPanelGuideTest, LeavesTheLoadingPanelAloneWhileTheVideoPlays) {
    // Without a result set, the video stays up until Finish() is called below.
    network.SetShowResult(std::nullopt);
    int rewards = 0;
    AdsManager::ShowRewardedVideoWithoutConfirmation([&] { ++rewards; });
    // Twice the patience is enough for a guide that wrongly counted video frames as waiting to
    // have closed the panel. Getting the full count back means it was busy at every question.
    EXPECT_EQ(Guide(2 * app::AdPanelGuide::LOADING_PATIENCE_FRAMES), 2 * app::AdPanelGuide::LOADING_PATIENCE_FRAMES)
        << "busy all along the video";
    EXPECT_FALSE(AdsManager::Instance()->panelLoad->IsInState("Hide")) << "a long video is no reason to close";
    network.Finish(eng::ads::enShowResult::FINISHED);
    EXPECT_LT(Guide(), 3000);
    EXPECT_EQ(rewards, 1);
}

}  // namespace

/*
 * Lets autoplay's prompt guide answer the rate prompt and the first start's privacy prompt in the
 * real scene, then checks that its taps went no further than the prompt. The fixture prepares a
 * store for either a returning or a new player, loads the scene over it and lets it settle.
 * Follow() then asks the guide and steps one frame in turn until the guide is idle.
 */
#include "app/PromptGuide.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/AddressOpener.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/meta/PrivacyPolicyOnStart.h"
#include "game/scene/MatchScene.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshStore.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The game's own scene, headless, with the guide asked between frames as the session asks it.
class PromptGuideOnTheScene : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        // SetUp runs on the finished object, so the derived fixture's FirstStart() is the one
        // called; from a constructor it would not be.
        if (!FirstStart()) store->AsReturningPlayer("Throng");
        world = std::make_unique<eng::World>();
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        ASSERT_EQ(game::LoadMatchScene(*world, THRONG_DATA_DIR "/city.json").ErrorMessage(), "");
        world->RunFrames(30, FRAME);
    }
    void TearDown() override {
        // The scene goes first, so that the store is still there for as long as the world lives.
        world.reset();
        store.reset();
    }
    virtual bool FirstStart() const { return false; }
    // Frames while the guide is busy; the frames it took, or -1 if it was still busy after MAX.
    int Follow(app::ScreenGuide& guide, int max = 120) {
        // The default of 120 frames is two simulated seconds. As 0 means idle at once and -1 still
        // busy, a check for at least 1 rules out both.
        for (int f = 0; f < max; ++f) {
            if (!guide.Act(*world)) return f;
            world->Step(FRAME);
        }
        return -1;
    }

    std::unique_ptr<testsupport::FreshStore> store;
    std::unique_ptr<eng::World> world;
    // Collects the addresses the game asks to open, so that a test can show there were none.
    eng::AddressOpener::Recorder opened;
};

TEST_F(PromptGuideOnTheScene, LeavesTheRatePromptWithLaterAndTapsNothingBehindIt) {
    const std::unique_ptr<app::ScreenGuide> guide = app::MakePromptGuide();
    EXPECT_FALSE(guide->Act(*world)) << "no prompt up: nothing to do";
    // Held as a Ref rather than a plain pointer, because the last check asks whether this object
    // still exists.
    const eng::Ref<game::UIManager> ui(game::UIManager::Instance());
    ui->ShowRate();
    world->Step(FRAME);
    const int frames = Follow(*guide);
    EXPECT_GE(frames, 1);
    EXPECT_FALSE(ui->ratePanel->ActiveSelf());
    EXPECT_TRUE(ui->winPanel->ActiveSelf());
    EXPECT_EQ(game::GameManager::Instance()->CountWinGames(), 2) << "Later";
    EXPECT_TRUE(opened.Opened().empty());
    // A tap on the restart button reloads the scene, which would replace this UIManager. The extra
    // frames give such a reload time to happen before the Ref is tested.
    world->RunFrames(10, FRAME);
    EXPECT_TRUE(ui) << "no second tap reached the win screen's restart button";
}

class PromptGuideOnAFirstStart : public PromptGuideOnTheScene {
protected:
    bool FirstStart() const override { return true; }
};

TEST_F(PromptGuideOnAFirstStart, AcceptsThePrivacyPromptAndLeavesWhatFollowsToTheOthers) {
    auto* privacy = world->FindFirstOfType<game::PrivacyPolicyOnStart>();
    // Without a visible prompt at the start, finding it hidden later would prove nothing.
    ASSERT_TRUE(privacy && privacy->Object().ActiveInHierarchy());
    const std::unique_ptr<app::ScreenGuide> guide = app::MakePromptGuide();
    EXPECT_GE(Follow(*guide), 1);
    EXPECT_FALSE(privacy->Object().ActiveInHierarchy());
    // The fallback is 0, so a 1 must have been stored.
    EXPECT_EQ(game::SaveManager::GetKey("PrivacyPolicyOnStart", 0), 1);
    EXPECT_TRUE(opened.Opened().empty()) << "accepted without opening the page";
}

}  // namespace

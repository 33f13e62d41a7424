#include "app/RouletteGuide.h"

#include "app/AdPanelGuide.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/FakeAdNetwork.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/core/DataContainer.h"
#include "game/core/SaveManager.h"
#include "game/meta/Roulete.h"
#include "game/scene/MatchScene.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshStore.h"

namespace {

// The real match scene over a network whose videos are ready and watched to the end; the
// roulette opened as a daily or a free spin opens it, and two of autoplay's guides (the ad panels'
// and the roulette's; the shop's would go on to wear the prize) asked each frame until they have
// nothing to do.
class RouletteGuideTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::Result<game::SceneData> loaded = game::LoadSceneData(THRONG_DATA_DIR "/city.json");
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        data = std::make_unique<game::SceneData>(*loaded);
    }
    static void TearDownTestSuite() { data.reset(); }
    void SetUp() override {
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        store->AsReturningPlayer("Throng");  // the menu, not the first start's privacy prompt
        eng::ads::SetNetwork(&network);
        world = std::make_unique<eng::World>();
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        game::RegisterMatchScene(*world, *data);
        world->LoadScene(game::MATCH_SCENE);
        world->RunFrames(30);
        guides.push_back(std::make_unique<app::AdPanelGuide>());
        guides.push_back(app::MakeRouletteGuide(options));
    }
    void TearDown() override {
        world.reset();
        eng::ads::SetNetwork(nullptr);
        store.reset();
    }
    // A pass of the scene with the roulette opened, free or not; false when the guides were
    // still busy after a minute.
    bool OpenAndGuide(int acceptRoulete) {
        game::DataContainer::Instance()->SetAcceptRoulete(acceptRoulete);
        game::UIManager::Instance()->ShowRoulete();
        for (int f = 0; f < 3600; ++f) {
            bool busy = false;
            for (const auto& guide : guides) busy = guide->Act(*world) || busy;
            if (!busy) return true;
            world->RunFrames(1);
        }
        return false;
    }
    void NextPass() {
        world->ReloadScene();
        world->RunFrames(30);
    }
    int SkinsOwned() const {
        int owned = 0;
        for (std::size_t i = 0; i < game::DataContainer::Instance()->icons.size(); ++i)
            owned += game::SaveManager::HasKey("Item" + std::to_string(i)) ? 1 : 0;
        return owned;
    }

    static inline std::unique_ptr<game::SceneData> data;
    std::unique_ptr<testsupport::FreshStore> store;
    std::unique_ptr<eng::World> world;
    eng::ads::FakeAdNetwork network;
    app::Options options;
    std::vector<std::unique_ptr<app::ScreenGuide>> guides;
};

TEST_F(RouletteGuideTest, SpinsAFreeSpinAndLeavesWithNext) {
    ASSERT_TRUE(OpenAndGuide(1));
    EXPECT_EQ(SkinsOwned(), 1);
    EXPECT_EQ(network.Asked().showsWithCallback, 0) << "no video for a free spin";
    EXPECT_TRUE(game::UIManager::Instance()->menuPanel->ActiveSelf());
    EXPECT_EQ(game::DataContainer::Instance()->SkinIndex(), 0) << "Next: owned, not worn";
}

TEST_F(RouletteGuideTest, WatchesAVideoForASpinFromTheSecondPassOnOnceAnOpening) {
    ASSERT_TRUE(OpenAndGuide(0));
    EXPECT_EQ(SkinsOwned(), 0) << "the first pass leaves a paid spin alone";
    EXPECT_EQ(network.Asked().showsWithCallback, 0);
    EXPECT_TRUE(game::UIManager::Instance()->menuPanel->ActiveSelf());

    NextPass();
    ASSERT_TRUE(OpenAndGuide(0));
    EXPECT_EQ(network.Asked().showsWithCallback, 1);
    EXPECT_EQ(SkinsOwned(), 1) << "one video, one spin: the reward's Again is not taken";
    EXPECT_TRUE(game::UIManager::Instance()->menuPanel->ActiveSelf());

    NextPass();
    ASSERT_TRUE(OpenAndGuide(1));
    EXPECT_EQ(network.Asked().showsWithCallback, 2) << "a free spin, then Again for a video";
    EXPECT_EQ(SkinsOwned(), 3);
}

}  // namespace

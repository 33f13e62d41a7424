// Autoplay's shop guide on the game's own scene, headless: it leaves the shop alone until the
// roulette has won a skin, then opens the shop, swipes to the new skin and wears it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ShopGuide.h"
#include "engine/scene/World.h"
#include "game/core/DataContainer.h"
#include "game/core/SaveManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/MenuSceneFixture.h"

namespace {

class ShopGuide : public testsupport::MenuSceneFixture {
protected:
    // Frames while the guide is busy, as autoplay runs them; false when it never let go.
    bool Follow() {
        for (int f = 0; f < 1200; ++f) {
            if (!guide->Act(*world)) return true;
            Frames(1);
        }
        return false;
    }
    static void Win(int skin) { game::SaveManager::SetKey("Item" + std::to_string(skin), int32_t{1}); }
    static int32_t Worn() { return game::DataContainer::Instance()->SkinIndex(); }

    std::unique_ptr<app::ScreenGuide> guide = app::MakeShopGuide();
};

TEST_F(ShopGuide, WearsEachWonSkinThroughTheCarouselAndLeavesTheShopAloneOtherwise) {
    game::UIManager* ui = game::UIManager::Instance();
    EXPECT_FALSE(guide->Act(*world)) << "nothing won: the menu goes on to the match";
    EXPECT_FALSE(ui->shopPanel->ActiveSelf());

    // Won to the right of the skin worn, then one to the left of the last selection.
    for (const int won : {2, 1}) {
        Win(won);
        ASSERT_TRUE(Follow()) << "skin " << won;
        EXPECT_EQ(Worn(), won);
        EXPECT_EQ(game::SaveManager::GetKey("SkinIndex", -1), won);
        EXPECT_TRUE(ui->menuPanel->ActiveSelf());
        EXPECT_FALSE(ui->shopPanel->ActiveSelf());
    }
    EXPECT_FALSE(guide->Act(*world)) << "every won skin has been worn";
}

}  // namespace

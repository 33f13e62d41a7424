// Swipes move the selection one panel at a time and stop at the ends; the action button wears
// the selected skin, the back button leaves the worn one as it was.
#include "tests/game/meta/ShopFixture.h"

namespace {

class ShopButtons : public ShopFixture {
protected:
    // Skins 0, 2 and 3 owned, the shop open and built.
    void SetUp() override {
        ShopFixture::SetUp();
        Own(2);
        Own(3);
        OpenShop();
        ASSERT_EQ(PanelSkins(), (std::vector<int32_t>{0, 2, 3}));
    }
};

TEST_F(ShopButtons, SwipesMoveOnePanelAndDoNothingPastEitherEnd) {
    struct Case {
        int32_t from;
        float dx;
        int32_t to;
    };
    const Case cases[] = {
        {0, -25.0f, 1},                  // to the left: the next skin
        {1, -25.0f, 2}, {2, -25.0f, 2},  // the last panel
        {2, 25.0f, 1},                   // to the right: the skin before
        {0, 25.0f, 0},                   // the first panel
        {1, 0.0f, 1},                    // a drop without a last move
    };
    int changes = 0;
    carousel->changePanId.AddListener([&changes] { ++changes; });
    for (const Case& c : cases) {
        carousel->selectedPanId = c.from;
        const int before = changes;
        Swipe(c.dx);
        EXPECT_EQ(carousel->SelectedPanId(), c.to) << "from " << c.from << " by " << c.dx;
        EXPECT_EQ(changes - before, c.to != c.from ? 1 : 0) << "from " << c.from << " by " << c.dx;
    }
}

TEST_F(ShopButtons, TheActionButtonWearsTheSelectedSkinAndStoresIt) {
    Swipe(-25.0f);
    Swipe(-25.0f);
    ASSERT_EQ(carousel->SelectedSkin(), 3);
    // However often the selection changed, one tap equips once.
    action->button->onClick.Invoke();
    EXPECT_EQ(game::SaveManager::GetKey("SkinIndex", -1), 3);
    EXPECT_EQ(profile->SkinIndex(), 3);
    EXPECT_EQ(player->skin, profile->presets[3].mesh);
    EXPECT_EQ(player->tint, profile->presets[3].material);
    EXPECT_EQ(team->teamMesh, profile->presets[3].mesh);
    EXPECT_EQ(team->teamMaterial, profile->presets[3].material);
    EXPECT_EQ(action->button->onClick.ListenerCount(), 1u);
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    EXPECT_FALSE(shopPanel->ActiveSelf());
}

TEST_F(ShopButtons, TheBackButtonLeavesTheWornSkinAndTheMenuShowsItsModelAlone) {
    const int wornMesh = player->skin;
    Swipe(-25.0f);
    Seconds(0.1f);
    ASSERT_TRUE(Model(2)->GetBool("Show"));
    back->onClick.Invoke();
    EXPECT_FALSE(game::SaveManager::HasKey("SkinIndex"));
    EXPECT_EQ(profile->SkinIndex(), 0);
    EXPECT_EQ(player->skin, wornMesh);
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    EXPECT_FALSE(shopPanel->ActiveSelf());
    for (int i = 0; i < SKINS; ++i) EXPECT_EQ(Model(i)->GetBool("Show"), i == 0) << "model " << i;
    // The selection is kept for the next opening.
    OpenShop();
    EXPECT_EQ(carousel->SelectedSkin(), 2);
}

}  // namespace

// The shop's panels: built from the ownership keys a little after each opening, in ascending
// skin order, side by side; skin 0 owned from the first opening on.
#include "tests/game/meta/ShopFixture.h"

namespace {

using ShopPanels = ShopFixture;

TEST_F(ShopPanels, TheFirstOpeningOwnsSkinZeroAndShowsItAloneAndItsButtonWearsIt) {
    EXPECT_FALSE(game::SaveManager::HasKey("Item0"));
    ui->ShowShop();
    Frames(1);
    EXPECT_TRUE(game::SaveManager::HasKey("Item0"));
    EXPECT_TRUE(carousel->instPans.empty()) << "the panels come a tenth of a second after the opening";
    Seconds(0.2f);
    ASSERT_EQ(PanelSkins(), std::vector<int32_t>{0});
    EXPECT_EQ(carousel->relativeIcons, std::vector<game::SkinPicture>{profile->icons[0]});
    EXPECT_EQ(carousel->instPans[0]->GetComponentInChildren<eng::RawImage>()->texture, profile->icons[0]);

    for (const float dx : {-30.0f, 30.0f}) Swipe(dx);
    EXPECT_EQ(carousel->SelectedPanId(), 0);

    action->button->onClick.Invoke();
    EXPECT_TRUE(game::SaveManager::HasKey("SkinIndex"));
    EXPECT_EQ(game::SaveManager::GetKey("SkinIndex", -1), 0);
    EXPECT_EQ(player->skin, profile->presets[0].mesh);
    EXPECT_EQ(team->teamMesh, profile->presets[0].mesh);
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    EXPECT_FALSE(shopPanel->ActiveSelf());
}

TEST_F(ShopPanels, AfterARouletteWinTheNextOpeningListsTheOwnedSkinsInAscendingOrder) {
    Own(3);
    Own(1);
    OpenShop();
    ASSERT_EQ(PanelSkins(), (std::vector<int32_t>{0, 1, 3}));
    // Neighbours sit the template's width less the overlap apart; each panel's centring position
    // is its own position negated.
    const float step = TEMPLATE_WIDTH - carousel->panOffset;
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(PanelRect(k)->anchoredPosition.x, step * static_cast<float>(k));
        EXPECT_EQ(PanelRect(k)->sizeDelta, carousel->sizePan);
        EXPECT_FLOAT_EQ(carousel->pansPos[k].x, -step * static_cast<float>(k));
    }

    // A skin won while the shop is closed shows from the next opening on, in its place; the
    // previous opening's panels are gone.
    ui->ShowMenu();
    Own(2);
    OpenShop();
    EXPECT_EQ(PanelSkins(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(carousel->GetTransform().ChildCount(), 4);
}

TEST_F(ShopPanels, AnOpeningShowsOnlyTheOwnedSkinsModelsAndClosingHidesTheStand) {
    Own(0);
    Own(2);
    ui->ShowShop();
    for (int i = 0; i < SKINS; ++i)
        EXPECT_EQ(rigs->transform.GetChild(i)->Object().ActiveSelf(), i == 0 || i == 2) << "rig " << i;
    EXPECT_TRUE(rigs->ActiveSelf());
    Seconds(0.2f);
    carousel->Object().SetActive(false);
    EXPECT_FALSE(rigs->ActiveSelf());
    EXPECT_FALSE(carousel->assignShop);
}

TEST_F(ShopPanels, AClosingAndReopeningInsideTheDelayBuildsThePanelsOnce) {
    Own(1);
    ui->ShowShop();
    ui->ShowMenu();
    ui->ShowShop();
    Seconds(0.3f);
    EXPECT_EQ(PanelSkins(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(carousel->relativeSkinNumbers, (std::vector<int32_t>{0, 1}));
}

TEST_F(ShopPanels, TheActionButtonBeforeThePanelsAreBuiltWearsNothing) {
    ui->ShowShop();
    Frames(1);
    action->button->onClick.Invoke();
    EXPECT_FALSE(game::SaveManager::HasKey("SkinIndex"));
    EXPECT_TRUE(shopPanel->ActiveSelf());
}

}  // namespace

// The carousel on the physics step: panels scale by their distance from the middle, the content
// glides to the selected panel unless a drag holds it or it moves fast, and the selected model
// dances on from where the previous one was.
#include <cmath>

#include "tests/game/meta/ShopFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

class ShopMotion : public ShopFixture {
protected:
    // Skins 0..3 owned, the shop open and built.
    void SetUp() override {
        ShopFixture::SetUp();
        for (int i = 0; i < SKINS; ++i) Own(i);
        OpenShop();
        ASSERT_EQ(carousel->instPans.size(), 4u);
    }
};

TEST_F(ShopMotion, TheCentredPanelGrowsToOnePointSixAndFarOnesShrinkToOnePointOne) {
    Seconds(2.0f);
    EXPECT_NEAR(PanelRect(0)->localScale.x, 1.6f, 1e-3f);
    EXPECT_NEAR(PanelRect(0)->localScale.y, 1.6f, 1e-3f);
    // Panel 1 is 350 units away, more than scaleOffset · panOffset = 100: the far limit.
    for (std::size_t k = 1; k < 4; ++k) EXPECT_NEAR(PanelRect(k)->localScale.x, 1.1f, 1e-3f) << "panel " << k;
    EXPECT_EQ(carousel->pansScale[0], glm::vec2(PanelRect(0)->localScale));

    // In between the scale follows the distance: 80 units away, 1 + 0.1 lifted to 100 / 80 + 0.1.
    carousel->contentRect->anchoredPosition.x = carousel->pansPos[1].x + 80.0f;
    carousel->isScrolling = true;  // hold the content there
    Seconds(2.0f);
    EXPECT_NEAR(PanelRect(1)->localScale.x, 1.35f, 1e-3f);
    EXPECT_NEAR(PanelRect(0)->localScale.x, 1.1f, 1e-3f);
}

TEST_F(ShopMotion, TheContentGlidesToTheSelectedPanelOnlyWhenNotHeldAndNotFast) {
    struct Case {
        const char* what;
        bool scrolling;
        float velocity;
        bool snaps;
    };
    const Case cases[] = {
        {"free", false, 0.0f, true},
        {"at the speed limit", false, 800.0f, true},
        {"faster than the limit", false, 801.0f, false},
        {"thrown leftwards fast", false, -900.0f, false},
        {"held by a drag", true, 0.0f, false},
    };
    for (const Case& c : cases) {
        carousel->SetSelectedPanId(0);
        carousel->contentRect->anchoredPosition.x = 0.0f;
        carousel->SetSelectedPanId(2);
        carousel->isScrolling = c.scrolling;
        for (int f = 0; f < 60; ++f) {
            view->velocity.x = c.velocity;  // the step reads it before the view spends it
            Frames(1);
        }
        if (c.snaps)
            EXPECT_LT(std::abs(ContentX() - carousel->pansPos[2].x), 1.0f) << c.what;
        else
            EXPECT_FLOAT_EQ(ContentX(), 0.0f) << c.what;
    }
}

TEST_F(ShopMotion, TheStepSwitchesTheViewsInertiaOff) {
    carousel->Scrolling(true);
    EXPECT_TRUE(view->inertia);
    Frames(2);
    EXPECT_FALSE(view->inertia);
    view->velocity.x = 300.0f;
    carousel->Stop();
    EXPECT_EQ(view->velocity, glm::vec2(0.0f));
    EXPECT_FALSE(carousel->isScrolling);
}

TEST_F(ShopMotion, ANewlySelectedModelDancesOnFromThePhaseThePreviousHadReached) {
    Seconds(0.4f);
    eng::Animator* first = Model(0);
    ASSERT_TRUE(first->GetBool("Show"));
    ASSERT_TRUE(first->IsInState("Dance"));
    const float reached = first->NormalizedTime();
    ASSERT_GT(reached, 0.2f);

    Swipe(-40.0f);
    Frames(2);  // at least one physics step
    eng::Animator* second = Model(1);
    EXPECT_FALSE(first->GetBool("Show"));
    EXPECT_TRUE(second->GetBool("Show"));
    EXPECT_TRUE(second->IsInState("Dance"));
    // A frame or two on from where the first one stopped, not from the dance's start.
    EXPECT_GE(second->NormalizedTime(), reached - 2.0f * FRAME);
    EXPECT_LE(second->NormalizedTime(), reached + 3.0f * FRAME);
}

TEST_F(ShopMotion, ABuiltCarouselsStepsAllocateNothing) {
    Seconds(1.0f);  // settled: centred, scaled, the model dancing
    testsupport::StartCountingAllocations();
    Seconds(1.0f);
    EXPECT_EQ(testsupport::StopCountingAllocations(), 0);
}

}  // namespace

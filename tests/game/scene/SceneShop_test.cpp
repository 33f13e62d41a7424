// The shop as the game's scene builds it, headless, driven by a finger through the event system:
// a drag holds the carousel under the finger, the release picks the next panel and the carousel
// glides to it, Select wears the skin and the menu's stand draws that skin's model alone.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataContainer.h"
#include "game/core/SaveManager.h"
#include "game/meta/BlockContent.h"
#include "game/meta/ShopScrolling.h"
#include "game/meta/SnapScrolling.h"
#include "game/ui/UIManager.h"
#include "tests/support/MenuSceneFixture.h"

namespace {

constexpr int FINGER = 4;

class SceneShop : public testsupport::MenuSceneFixture {
protected:
    static glm::vec2 Middle(const eng::SceneObject& o, glm::vec2 along = glm::vec2(0.0f)) {
        const eng::RectFrame frame = o.GetComponent<eng::RectTransform>()->Frame();
        return frame.Point((frame.Min() + frame.Max()) * 0.5f + along);
    }
    void Tap(const eng::SceneObject& o) {
        eng::Input::PushPointer({eng::enPointerPhase::DOWN, FINGER, Middle(o)});
        eng::Input::PushPointer({eng::enPointerPhase::UP, FINGER, Middle(o)});
        Frames(1);
    }
};

TEST_F(SceneShop, ADragHoldsTheCarouselTheReleasePicksAndSelectWearsTheSkin) {
    for (const char* won : {"Item1", "Item2"}) game::SaveManager::SetKey(won, int32_t{1});
    game::UIManager* ui = game::UIManager::Instance();
    Tap(ui->shopButton->Object());
    Seconds(0.5f);
    auto* carousel = world->FindFirstOfType<game::SnapScrolling>();
    auto* swipe = world->FindFirstOfType<game::ShopScrolling>();
    ASSERT_TRUE(carousel && swipe);
    ASSERT_EQ(carousel->instPans.size(), 3u);
    const float start = carousel->contentRect->anchoredPosition.x;

    // Held 120 units to the left for a while: the content stays under the finger.
    const eng::SceneObject& area = swipe->Object();
    eng::Input::PushPointer({eng::enPointerPhase::DOWN, FINGER, Middle(area)});
    Frames(1);
    for (int step = 1; step <= 4; ++step) {
        eng::Input::PushPointer({eng::enPointerPhase::MOVE, FINGER, Middle(area, {-30.0f * step, 0.0f})});
        Frames(1);
    }
    Frames(20);
    EXPECT_NEAR(carousel->contentRect->anchoredPosition.x, start - 120.0f, 1.0f);
    EXPECT_EQ(carousel->SelectedPanId(), 0);

    eng::Input::PushPointer({eng::enPointerPhase::UP, FINGER, Middle(area, {-120.0f, 0.0f})});
    Seconds(1.0f);
    ASSERT_EQ(carousel->SelectedSkin(), 1);
    EXPECT_NEAR(carousel->contentRect->anchoredPosition.x, carousel->pansPos[1].x, 1.0f);

    Tap(carousel->GetComponent<game::BlockContent>()->button->Object());
    EXPECT_EQ(game::DataContainer::Instance()->SkinIndex(), 1);
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    Frames(2);
    const eng::Transform& rigs = ui->camerasObject->transform;
    for (int i = 0; i < rigs.ChildCount(); ++i) {
        const eng::SceneObject& model = rigs.GetChild(i)->Find("Mesh")->Object();
        const bool drawn = model.GetComponent<eng::SkinnedCharacter>()->IsActiveAndEnabled();
        EXPECT_EQ(drawn, i == 1) << "rig " << i;
    }
}

}  // namespace

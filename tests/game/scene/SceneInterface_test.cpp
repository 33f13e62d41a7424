#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "game/control/Indicator.h"
#include "game/control/JoysticController.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/Team.h"
#include "game/scene/MatchScene.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshStore.h"

namespace {

const std::string CITY = THRONG_DATA_DIR "/city.json";

// The default match scene in a headless world, built once for the suite.
class MatchInterface : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        store = std::make_unique<testsupport::FreshStore>("scene-interface");
        store->AsReturningPlayer("Throng");  // the menu, not the first start's privacy prompt
        game::JoysticController::Instance = nullptr;
        world = std::make_unique<eng::World>();
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        ASSERT_EQ(game::LoadMatchScene(*world, CITY).ErrorMessage(), "");
        world->RunFrames(2);
    }
    static void TearDownTestSuite() {
        world.reset();
        store.reset();
    }

    static inline std::unique_ptr<testsupport::FreshStore> store;
    static inline std::unique_ptr<eng::World> world;
};

TEST_F(MatchInterface, EveryBotLeaderHasItsMarkerAndArrowOnTheCanvas) {
    const auto* canvas = world->FindFirstOfType<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    int bots = 0;
    for (game::Team* team : world->FindAllOfType<game::Team>()) {
        auto* indicator = team->GetComponent<game::Indicator>();
        if (!team->isBot) {
            EXPECT_EQ(indicator, nullptr);
            continue;
        }
        ++bots;
        ASSERT_NE(indicator, nullptr) << team->nick;
        ASSERT_TRUE(indicator->OnScreenSprite && indicator->OffScreenSprite);
        EXPECT_TRUE(indicator->OffScreenSprite->GetTransform().IsChildOf(canvas->GetTransform()));
        // Placed this frame: either the arrow is hidden (on screen) or it sits at a screen edge.
        const glm::vec3 arrow = indicator->OffScreenSprite->Rect()->Position();
        if (indicator->OffScreenSprite->Enabled()) {
            // On the 540 by 960 screen the arrow may sit at x 80 or 460 and y 330 or 880, so the
            // lower limit lies much further in than the other three.
            EXPECT_TRUE(arrow.x == 80 || arrow.x == 540 - 80 || arrow.y == 330 || arrow.y == 960 - 80)
                << team->nick << " " << arrow.x << "," << arrow.y;
        }
        EXPECT_NE(indicator->OnScreenSprite->Enabled(), indicator->OffScreenSprite->Enabled()) << team->nick;
    }
    EXPECT_GT(bots, 0);
    EXPECT_NE(world->FindFirstOfType<game::FPSDisplay>(), nullptr);
}

TEST_F(MatchInterface, APressAnywhereMovesTheJoystickAndADragSteers) {
    game::JoysticController* joystick = game::JoysticController::Instance.Get();
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(joystick->Object().Name(), "JoystickArea");
    game::UIManager::Instance()->CloseAllWindow();  // the menu takes every press while it is shown
    game::GameStatManager::Instance()->curGameState = game::enGameState::GAME;  // the joystick shows in a match
    world->RunFrames(1);
    eng::Input::PushPointer({eng::enPointerPhase::DOWN, 0, {300, 200}});
    world->RunFrames(1);
    // The background's centre sits under the press: its bottom-right pivot half its size away.
    const glm::vec2 size = joystick->ImgBg->Rect()->Size() * eng::UiService::Of(*world).Canvases()[0]->ScaleFactor();
    const glm::vec3 pivot = joystick->ImgBg->Rect()->Position();
    EXPECT_NEAR(pivot.x, 300 + size.x / 2, 1e-3f);
    EXPECT_NEAR(pivot.y, 200 - size.y / 2, 1e-3f);
    eng::Input::PushPointer({eng::enPointerPhase::MOVE, 0, {300, 200 + size.y / 2}});  // straight up to the top edge
    world->RunFrames(1);
    EXPECT_NEAR(joystick->InputVector().x, 0.0f, 1e-4f);
    EXPECT_NEAR(joystick->InputVector().z, 1.0f, 1e-4f);
    eng::Input::PushPointer({eng::enPointerPhase::UP, 0, {300, 200 + size.y / 2}});
    world->RunFrames(1);
    EXPECT_EQ(joystick->InputVector(), glm::vec3(0.0f));
}

// The joystick and the leaders' markers share one canvas that shows only while a match is
// played: on the menu and the end screens they would sit among the buttons.
TEST_F(MatchInterface, TheJoystickAndTheMarkersShowOnlyInAMatch) {
    eng::SceneObject* area = &game::JoysticController::Instance->Object();
    eng::Canvas* playing = area->transform.Parent()->Object().GetComponent<eng::Canvas>();
    ASSERT_NE(playing, nullptr);
    auto shownIn = [&](game::enGameState state) {
        game::GameStatManager::Instance()->curGameState = state;
        world->RunFrames(1);
        return playing->Enabled();
    };
    EXPECT_FALSE(shownIn(game::enGameState::MENU));
    EXPECT_TRUE(shownIn(game::enGameState::GAME));
    EXPECT_FALSE(shownIn(game::enGameState::GAME_OVER));
    EXPECT_FALSE(shownIn(game::enGameState::TUTORIAL));
}

}  // namespace

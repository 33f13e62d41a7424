/*
 * Loads the default city as a match scene and checks the helpers around it: the screenshot key,
 * the never-sleep switch, the spinning sign and the optional debug grid with its walker. Build has
 * to come first in each test, since it opens the store, adds the render service and loads the
 * scene. The grid tests then look for a ground cell the camera can see and send pointer events at
 * its pixel. A click there has to start a walk, while a drag has to leave the walker alone and, in
 * a match, steer the joystick.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsService.h"
#include "engine/platform/Log.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/control/JoysticController.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/Team.h"
#include "game/grid/GridDataBase.h"
#include "game/grid/GridGizmoView.h"
#include "game/grid/PathFindClient.h"
#include "game/scene/DebugGridAids.h"
#include "game/scene/MatchScene.h"
#include "game/ui/CombineMeshTest.h"
#include "game/ui/DontSleepMode.h"
#include "game/ui/Menu.h"
#include "game/ui/ScreenShot.h"
#include "tests/support/FreshStore.h"
#include "tests/support/WorldFixture.h"

namespace {

// The two literals are joined at compile time, so THRONG_DATA_DIR has to be defined as a quoted
// string.
const std::string CITY = THRONG_DATA_DIR "/city.json";

// The default city built with the options, started and run for a few frames.
class DeveloperTools : public testsupport::WorldFixture {
protected:
    void Build(const game::MatchSceneOptions& options) {
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        eng::Result<game::SceneData> loaded = game::LoadSceneData(CITY);
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        // The service is in place before the scene loads, and the null renderer lets the test run
        // without drawing.
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        game::RegisterMatchScene(*world, *loaded, options);
        world->LoadScene(game::MATCH_SCENE);
        Frames(5);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        store.reset();
        // The timeout is global and the scene sets it to never sleep, so it is put back for the
        // tests that follow.
        eng::ScreenSleep::SetTimeout(eng::ScreenSleep::SYSTEM_SETTING);
    }

    // A walkable cell far from the walker whose column the camera sees on the ground, with the
    // pixel it shows at.
    bool VisibleGroundCell(const game::GridCell*& cell, glm::vec2& pixel) {
        // Projects each cell's centre to the screen and casts a ray back through that pixel; the
        // first cell the ray really meets is taken. When none fits, cell and pixel keep the
        // caller's values.
        eng::CameraComponent* camera = eng::CameraComponent::Main();
        const glm::vec3 walker = game::PathFindClient::Instance()->GetTransform().Position();
        for (const game::GridCell& c : game::GridDataBase::Instance()->Cells()) {
            // Twelve units are three cells of 4, so the walker has some way to go and does not
            // already stand at its target.
            if (!c.isAvailability || glm::distance(c.worldPosition, walker) < 12.0f) continue;
            const glm::vec3 screen = camera->WorldToScreenPoint(c.worldPosition);
            // A depth of zero or less is behind the camera. The border of 40 pixels also keeps the
            // tests' 40-pixel drag to the right on the screen.
            if (screen.z <= 0 || screen.x < 40 || screen.y < 40 || screen.x > camera->PixelWidth() - 40 ||
                screen.y > camera->PixelHeight() - 40)
                continue;
            const eng::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
            const auto hit = eng::PhysicsService::Of(*world).RayCast(ray.origin, ray.direction, 2000.0f);
            if (!hit || glm::distance(hit->point, c.worldPosition) > 0.5f) continue;  // a roof is in the way
            // Points at the grid's own cell, so a test can compare it by address with the walker's
            // target.
            cell = &c;
            pixel = {screen.x, screen.y};
            return true;
        }
        return false;
    }
    // Every phase carries the same pointer id, so a press, its moves and its release belong
    // together. The tests run a frame before they look at the effect.
    void Press(eng::enPointerPhase phase, const glm::vec2& at) { eng::Input::PushPointer({phase, -1, at}); }

    // Exists before Build runs, so it also catches what is logged while the scene loads.
    eng::LogCapture log;
    std::unique_ptr<testsupport::FreshStore> store;
};

TEST_F(DeveloperTools, EveryMatchHasTheScreenshotKeyTheNeverSleepSwitchAndTheSpinningSign) {
    Build({});
    EXPECT_NE(world->FindFirstOfType<game::ScreenShot>(), nullptr);
    EXPECT_NE(world->FindFirstOfType<game::DontSleepMode>(), nullptr);
    EXPECT_EQ(eng::ScreenSleep::Timeout(), eng::ScreenSleep::NEVER_SLEEP);
    EXPECT_NE(world->FindFirstOfType<game::CombineMeshTest>(), nullptr);
    // Without the option nothing of the grid exists and no grid is sampled.
    EXPECT_EQ(world->FindFirstOfType<game::GridDataBase>(), nullptr);
    EXPECT_EQ(world->FindFirstOfType<game::GridGizmoView>(), nullptr);
    EXPECT_EQ(world->FindFirstOfType<game::PathFindClient>(), nullptr);
    EXPECT_FALSE(log.Contains("Create Grid Complete"));
}

TEST_F(DeveloperTools, DebugGridCoversTheCityAndAClickStartsAWalk) {
    Build({.debugGrid = true});
    ASSERT_TRUE(log.Contains("Create Grid Complete"));
    game::GridDataBase* grid = game::GridDataBase::Instance();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isGizmos);
    EXPECT_NE(world->FindFirstOfType<game::GridGizmoView>(), nullptr);
    EXPECT_EQ(grid->Rows() * grid->Columns(), 50 * 50) << "the 200 × 200 city in 4-unit cells";
    int walkable = 0, blocked = 0;
    // The conditional yields one of the two counters itself, and that one is incremented.
    for (const game::GridCell& c : grid->Cells()) (c.isAvailability ? walkable : blocked)++;
    EXPECT_GT(walkable, 0) << "streets and squares are ground";
    EXPECT_GT(blocked, 0) << "roofs are not";

    game::PathFindClient* client = game::PathFindClient::Instance();
    ASSERT_NE(client, nullptr);
    // The walker has to stand still first, or the walk seen below would prove nothing about the
    // click.
    ASSERT_FALSE(client->IsWalking());
    const game::GridCell* cell = nullptr;
    glm::vec2 pixel{0.0f};
    ASSERT_TRUE(VisibleGroundCell(cell, pixel)) << "the camera sees some ground";

    // Press and release go into separate frames so that the state between them can be checked.
    Press(eng::enPointerPhase::DOWN, pixel);
    world->RunFrames(1);
    EXPECT_FALSE(client->IsWalking()) << "a press alone is no click";
    // The release is 2 pixels off, as a finger or mouse rarely stays put; this still counts as a
    // click.
    Press(eng::enPointerPhase::UP, pixel + glm::vec2(2.0f, 0.0f));
    world->RunFrames(1);
    ASSERT_TRUE(client->IsWalking());
    EXPECT_EQ(client->targetCell, cell) << "the walk goes to the cell under the pointer";
    EXPECT_GT(client->lineRenderer->PositionCount(), 0) << "and the route is drawn";
}

TEST_F(DeveloperTools, ADragIsNoClick) {
    Build({.debugGrid = true});
    game::PathFindClient* client = game::PathFindClient::Instance();
    ASSERT_NE(client, nullptr);
    const game::GridCell* cell = nullptr;
    glm::vec2 pixel{0.0f};
    ASSERT_TRUE(VisibleGroundCell(cell, pixel));
    Press(eng::enPointerPhase::DOWN, pixel);
    // Press and release are at the same pixel, 0 apart, so only the move to 40 pixels in between
    // tells the drag from a click.
    Press(eng::enPointerPhase::MOVE, pixel + glm::vec2(40.0f, 0.0f));
    Press(eng::enPointerPhase::UP, pixel);  // back where it started: still a drag
    world->RunFrames(1);
    EXPECT_FALSE(client->IsWalking());
}

// In a match the camera follows the player's leader: the walker waits beside it, and a click on
// the ground sends the walker while the joystick, moved under the press, goes back to its rest.
TEST_F(DeveloperTools, InAMatchTheWalkerIsInViewAndAClickLeavesTheJoystickAtRest) {
    Build({.debugGrid = true});
    game::Menu::Instance()->SoloButton();
    Frames(3);
    // The game state has to be GAME before the walker's place beside the leader means anything.
    ASSERT_EQ(game::GameStatManager::Instance()->curGameState, game::enGameState::GAME);
    game::PathFindClient* client = game::PathFindClient::Instance();
    const glm::vec3 leader = game::GameManager::Instance()->playerTeam->GetTransform().Position();
    EXPECT_NEAR(glm::distance(client->GetTransform().Position(), leader), game::GridWalkerBesidePlayer::BESIDE, 0.5f);

    eng::RectTransform* joystick = world->FindFirstOfType<game::JoysticController>()->ImgBg->Rect();
    // A copy, so it keeps the resting place while the joystick moves.
    const glm::vec3 rest = joystick->anchoredPosition;
    const game::GridCell* cell = nullptr;
    glm::vec2 pixel{0.0f};
    ASSERT_TRUE(VisibleGroundCell(cell, pixel));
    Press(eng::enPointerPhase::DOWN, pixel);
    // This frame lets the press move the joystick; without it the return to rest could not be told
    // from never having moved.
    Frames(1);
    ASSERT_NE(joystick->anchoredPosition, rest) << "the press moves the floating joystick";
    Press(eng::enPointerPhase::UP, pixel);
    Frames(1);
    EXPECT_TRUE(client->IsWalking());
    EXPECT_EQ(joystick->anchoredPosition, rest) << "a click is the walker's";

    // A drag steers: the joystick stays where the drag put it.
    Press(eng::enPointerPhase::DOWN, pixel);
    // The same 40 pixels as in the drag test, but released where the move ended, so the joystick
    // has to keep its new place.
    Press(eng::enPointerPhase::MOVE, pixel + glm::vec2(40.0f, 0.0f));
    Frames(1);
    Press(eng::enPointerPhase::UP, pixel + glm::vec2(40.0f, 0.0f));
    Frames(1);
    EXPECT_NE(joystick->anchoredPosition, rest);
}

}  // namespace

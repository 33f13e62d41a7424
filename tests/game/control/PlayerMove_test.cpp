/*
 * Tests the leader's walking and falling through the engine's character controller, with box
 * colliders as street and roof. Results are read as changes of position, so they include what
 * collision does to a step and not just what was asked for. A test sets the stick, the platform
 * axes or the game state, runs one or more frames and compares the distance covered with speed
 * times frame time. SetUp leaves the leader settled on the street, and the walking tests rely on
 * that, since a step that still contained a fall would not match.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControlFixture.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/control/JoysticController.h"
#include "game/control/PlayerMove.h"

namespace {

constexpr float SPEED = 6.0f;

// The player's leader on a wide street (top at y 0): PlayerMove, the engine's character
// controller, and the model child "PlayerGFX" with an animator that has "Running".
class PlayerLeader : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // The static pointer outlives a test, so it must not carry a joystick over from an earlier
        // world.
        game::JoysticController::Instance = nullptr;
        joystick = Make("JoystickArea")->AddComponent<game::JoysticController>();
        Box({0, -0.5f, 0}, {400, 1, 400});
        leader = Make("Leader");
        controller = leader->AddComponent<eng::CharacterController>();
        move = leader->AddComponent<game::PlayerMove>();
        move->moveSpeed = SPEED;
        // The model and its animator are created before the first frame, because the component
        // looks for them at scene start.
        gfx = Make("PlayerGFX", &leader->transform);
        anim = gfx->AddComponent<eng::Animator>(
            eng::AnimatorControllerBuilder("leader").Bool("Running").State("Idle").Build().Value());
        Frames(20, 0.02f);  // scene start, then settle on the street
    }

    // Takes full edge lengths, not half extents: the street's centre at -0.5 with a height of 1
    // gives a top at 0.
    void Box(glm::vec3 centre, glm::vec3 size) {
        eng::SceneObject* o = Make("Box");
        o->transform.SetPosition(centre);
        o->AddComponent<eng::BoxCollider>()->SetSize(size);
    }
    // Position change over one frame of FRAME seconds.
    glm::vec3 StepBy(float dt) {
        // Reading the position on both sides of the frame measures the step after collision has
        // been resolved.
        const glm::vec3 before = leader->transform.Position();
        Frames(1, dt);
        return leader->transform.Position() - before;
    }

    game::JoysticController* joystick = nullptr;
    eng::SceneObject* leader = nullptr;
    eng::SceneObject* gfx = nullptr;
    eng::CharacterController* controller = nullptr;
    game::PlayerMove* move = nullptr;
    eng::Animator* anim = nullptr;
};

TEST_F(PlayerLeader, FindsItsModelAnimatorAndControllerAtSceneStart) {
    EXPECT_EQ(move->playerGFX.Get(), gfx);
    EXPECT_EQ(move->anim.Get(), anim);
    EXPECT_EQ(move->characterController.Get(), controller);
    // Grounded is the starting condition for the walking tests; an airborne leader would also drop
    // 9.8 units per second.
    EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(PlayerLeader, AxesBecomeAWalkTurnedByTheLeaderAndTheRunningFlag) {
    struct Row {
        const char* what;
        glm::vec3 joystickInput;
        float yawDegrees;
        glm::vec3 velocity;  // expected, units per second
    };
    const std::vector<Row> rows = {
        {"forward", {0, 0, 1}, 0, {0, 0, SPEED}},
        {"diagonal half", {0.5f, 0, -0.5f}, 0, {3, 0, -3}},
        {"leader turned right: its forward is world +x", {0, 0, 1}, 90, {SPEED, 0, 0}},
        {"at rest", {0, 0, 0}, 0, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        joystick->_inputVector = row.joystickInput;
        leader->transform.SetEulerAngles({0, row.yawDegrees, 0});
        // Each row goes on from where the last one stopped, so only the difference is compared.
        const glm::vec3 moved = StepBy(0.1f);
        EXPECT_NEAR(moved.x, row.velocity.x * 0.1f, 1e-3f);
        // Height is checked as a position with a wider tolerance, because the controller may rest
        // slightly off the surface.
        EXPECT_NEAR(leader->transform.Position().y, 0.0f, 0.05f);  // stays on the street
        EXPECT_NEAR(moved.z, row.velocity.z * 0.1f, 1e-3f);
        EXPECT_EQ(anim->GetBool("Running"), row.velocity != glm::vec3(0.0f));
    }
}

// At 100 units up the street stays out of reach: 31 frames of 0.05 s at 9.8 drop only about 15
// units. The first of them is not measured, since the controller still counts as grounded when it
// begins.
TEST_F(PlayerLeader, OffTheGroundItFallsAtAConstantSpeedWhileStillWalking) {
    leader->transform.SetPosition({0, 100, 0});
    Frames(1, 0.05f);  // the controller notices it was lifted: airborne
    joystick->_inputVector = {1, 0, 0};
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 moved = StepBy(0.05f);
        EXPECT_NEAR(moved.y, -9.8f * 0.05f, 1e-4f);  // not accelerated
        EXPECT_NEAR(moved.x, SPEED * 0.05f, 1e-4f);
    }
}

TEST_F(PlayerLeader, WalkingOffALedgeFallsToTheStreetBelow) {
    // The roof spans z from 40 to 60, well away from the origin where the leader settled in SetUp.
    Box({-10, 2.5f, 50}, {20, 1, 20});  // a roof, top at 3, its edge at x = 0
    // Starts just above the roof; one frame of 0.02 s can drop 0.196, so the gap of 0.05 closes
    // well within the ten frames.
    leader->transform.SetPosition({-2, 3.05f, 50});
    Frames(10, 0.02f);
    ASSERT_NEAR(leader->transform.Position().y, 3.0f, 0.05f);
    joystick->_inputVector = {1, 0, 0};
    int fallingFrames = 0;
    // 40 frames at 0.12 units lead from x = -2 to 2.8. The capsule is clear of the edge after
    // about 22 of them, and the 3 units down take about 16 at 0.196 each.
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 moved = StepBy(0.02f);
        EXPECT_NEAR(moved.x, SPEED * 0.02f, 1e-3f);
        // Once the capsule (radius 0.5) is clear of the roof's edge, until it lands.
        const glm::vec3 from = leader->transform.Position() - moved;
        // The start of the step is tested, so the whole step lies beyond the edge. The height test
        // drops the landing step, which is shorter than a free one.
        if (from.x > 0.55f && moved.y < -1e-3f && leader->transform.Position().y > 0.05f) {
            ++fallingFrames;
            EXPECT_NEAR(moved.y, -9.8f * 0.02f, 1e-3f);
        }
    }
    // Makes sure the speed check inside the loop really ran.
    EXPECT_GT(fallingFrames, 5);
    EXPECT_NEAR(leader->transform.Position().y, 0.0f, 0.05f);
}

TEST_F(PlayerLeader, WithoutAJoystickThePlatformAxesSteer) {
    world->Destroy(&joystick->Object());
    // Passes no time, so the leader does not move before the axis is set.
    Frames(1, 0.0f);
    ASSERT_FALSE(game::JoysticController::Instance);
    eng::Input::SetAxis("Horizontal", 1.0f);
    EXPECT_NEAR(StepBy(0.1f).x, SPEED * 0.1f, 1e-3f);
}

// The walk is turned by the leader's yaw but the facing is not: at 90 degrees a stick of -x moves
// towards world +z while the model looks along world -x.
TEST_F(PlayerLeader, ModelFacesTheInputInWorldAxesAndKeepsItAtRest) {
    leader->transform.SetEulerAngles({0, 90, 0});  // the root's turn does not change the facing
    joystick->_inputVector = {-1, 0, 0};
    Frames(1, 0.1f);
    EXPECT_NEAR(gfx->transform.Forward().x, -1.0f, 1e-4f);
    EXPECT_NEAR(leader->transform.EulerAngles().y, 90.0f, 1e-3f);  // the root is never turned

    // Zero input gives no direction, so the model keeps the one it had.
    joystick->_inputVector = {0, 0, 0};
    Frames(1, 0.1f);
    EXPECT_NEAR(gfx->transform.Forward().x, -1.0f, 1e-4f);
}

TEST_F(PlayerLeader, OutsideAMatchItStandsStillAndKeepsTheRunningFlag) {
    joystick->_inputVector = {0, 0, 1};
    Frames(1, 0.1f);
    ASSERT_TRUE(anim->GetBool("Running"));
    const glm::vec3 stood = leader->transform.Position();
    for (game::enGameState state :
         {game::enGameState::MENU, game::enGameState::GAME_OVER, game::enGameState::WIN, game::enGameState::TIME_OUT,
          game::enGameState::SHOP, game::enGameState::TUTORIAL}) {
        SetState(state);
        // The stick stays fully forward, so a single step taken in one of these states would show
        // in the position.
        joystick->_inputVector = {0, 0, 1};
        Frames(2, 0.1f);
    }
    // Compared exactly and only once, after all six states, because a leader that is not updated
    // does not shift at all.
    EXPECT_EQ(leader->transform.Position(), stood);
    EXPECT_TRUE(anim->GetBool("Running"));
    // A direction held between matches takes effect as soon as the match runs.
    SetState(game::enGameState::GAME);
    EXPECT_NEAR(StepBy(0.1f).z, SPEED * 0.1f, 1e-3f);
}

}  // namespace

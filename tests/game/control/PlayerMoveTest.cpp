/*
 * Tests how the leader turns steering input into movement, first with a body that only records
 * what it is told, then with the physics world's character controller. A test sets the stick, the
 * platform axes or the game state, runs frames through the fixture, and reads back the recorded
 * moves, the Running flag or the position. The leader hands its body one displacement per frame of
 * a running match, so a recorded move divided by the frame time is a velocity. Objects have to be
 * complete before the first frame, because the leader looks up its model, animator and body at
 * scene start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControlFixture.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/control/JoysticController.h"
#include "game/control/PhysicsCharacterBody.h"
#include "game/control/PlayerMove.h"

namespace {

// Units per second at full stick, set on the component so that expected values do not depend on
// its default. A frame of 0.1 s then covers 0.6 units.
constexpr float SPEED = 6.0f;

// A character body that moves its object freely and reports the ground as told.
class FreeBody : public game::CharacterBody {
public:
    bool grounded = true;
    // One entry per Move call, so tests can check how often the body was moved as well as how far.
    // Clear it before the frame to be measured.
    std::vector<glm::vec3> moves;
    void Move(const glm::vec3& displacement) override {
        moves.push_back(displacement);
        GetTransform().SetPosition(GetTransform().Position() + displacement);
    }
    bool IsGrounded() const override { return grounded; }
};

// The player's leader: PlayerMove, a body, and the model child "PlayerGFX" with its animator.
class PlayerLeader : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // The pointer is static and outlives a test, so it is cleared before the new joystick is
        // added; otherwise a test could start with one from an earlier world.
        game::JoysticController::Instance = nullptr;
        joystick = Make("JoystickArea")->AddComponent<game::JoysticController>();
        leader = Make("Leader");
        body = leader->AddComponent<FreeBody>();
        move = leader->AddComponent<game::PlayerMove>();
        move->moveSpeed = SPEED;
        gfx = Make("PlayerGFX", &leader->transform);
        anim = gfx->AddComponent<eng::Animator>(eng::AnimatorControllerBuilder("leader").Bool("Running").State("Idle").Build().controller);
        Frames(1, 0.0f);  // scene start, no time passes
        // The scene-start frame may have recorded a move of zero length, which would spoil the
        // counts.
        body->moves.clear();
    }

    game::JoysticController* joystick = nullptr;
    eng::SceneObject* leader = nullptr;
    eng::SceneObject* gfx = nullptr;
    FreeBody* body = nullptr;
    game::PlayerMove* move = nullptr;
    eng::Animator* anim = nullptr;
};

// SetUp assigns none of these three references, so what is compared here comes from the
// component's own lookup.
TEST_F(PlayerLeader, FindsItsModelAnimatorAndBodyAtSceneStart) {
    EXPECT_EQ(move->playerGFX.Get(), gfx);
    EXPECT_EQ(move->anim.Get(), anim);
    EXPECT_EQ(move->characterController.Get(), body);
}

// Stick x is sideways and z is forward; the vector is scaled by the speed and turned by the
// leader's yaw. For the half diagonal, 0.5 * 6 gives 3 units per second, which is 0.3 in a frame
// of 0.1 s.
TEST_F(PlayerLeader, AxesBecomeADisplacementTurnedByTheLeaderAndAFallOffTheGround) {
    struct Row {
        const char* what;
        glm::vec3 joystickInput;
        float yawDegrees;
        bool grounded;
        glm::vec3 velocity;  // expected, units per second
    };
    const std::vector<Row> rows = {
        {"forward", {0, 0, 1}, 0, true, {0, 0, SPEED}},
        {"diagonal half", {0.5f, 0, -0.5f}, 0, true, {3, 0, -3}},
        {"leader turned right: its forward is world +x", {0, 0, 1}, 90, true, {SPEED, 0, 0}},
        {"airborne: constant 9.8 down", {1, 0, 0}, 0, false, {SPEED, -9.8f, 0}},
        {"airborne at rest", {0, 0, 0}, 0, false, {0, -9.8f, 0}},
        {"at rest", {0, 0, 0}, 0, true, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        joystick->_inputVector = row.joystickInput;
        leader->transform.SetEulerAngles({0, row.yawDegrees, 0});
        body->grounded = row.grounded;
        body->moves.clear();
        Frames(1, 0.1f);
        // Even at rest the body gets a move, of zero length. The assertion also stops the test
        // before an empty list is indexed.
        ASSERT_EQ(body->moves.size(), 1u);
        EXPECT_NEAR(body->moves[0].x, row.velocity.x * 0.1f, 1e-5f);
        EXPECT_NEAR(body->moves[0].y, row.velocity.y * 0.1f, 1e-5f);
        EXPECT_NEAR(body->moves[0].z, row.velocity.z * 0.1f, 1e-5f);
        // Only horizontal movement counts as running: the row that falls at rest expects false
        // despite its 9.8 downwards.
        EXPECT_EQ(anim->GetBool("Running"), row.velocity.x != 0 || row.velocity.z != 0);
    }
}

// Here 9.8 is a speed, not an acceleration, so each frame of 0.05 s drops 0.49, the thirtieth like
// the first.
TEST_F(PlayerLeader, FallIsNotAcceleratedOverManyFrames) {
    body->grounded = false;
    for (int i = 0; i < 30; ++i) Frames(1, 0.05f);
    for (const glm::vec3& m : body->moves) EXPECT_NEAR(m.y, -9.8f * 0.05f, 1e-5f);
}

TEST_F(PlayerLeader, WithoutAJoystickThePlatformAxesSteer) {
    world->Destroy(&joystick->Object());
    // No time passes in this frame, so it adds no distance before the axes are set.
    Frames(1, 0.0f);
    ASSERT_FALSE(game::JoysticController::Instance);
    eng::Input::SetAxis("Horizontal", 1.0f);
    body->moves.clear();
    Frames(1, 0.1f);
    ASSERT_EQ(body->moves.size(), 1u);
    EXPECT_NEAR(body->moves[0].x, SPEED * 0.1f, 1e-5f);
}

// Movement and facing use different axes. At a yaw of 90 a stick of -x walks the leader towards
// world +z, while the model must still look along world -x.
TEST_F(PlayerLeader, ModelFacesTheInputInWorldAxesAndKeepsItAtRest) {
    leader->transform.SetEulerAngles({0, 90, 0});  // the root's turn does not change the facing
    joystick->_inputVector = {-1, 0, 0};
    Frames(1, 0.1f);
    EXPECT_NEAR(gfx->transform.Forward().x, -1.0f, 1e-4f);
    EXPECT_EQ(leader->transform.EulerAngles().y, 90.0f);  // the root is never turned

    // A zero vector has no direction to look in, so the last facing has to stay.
    joystick->_inputVector = {0, 0, 0};
    Frames(1, 0.1f);
    EXPECT_NEAR(gfx->transform.Forward().x, -1.0f, 1e-4f);
}

TEST_F(PlayerLeader, OutsideAMatchItStandsStillAndKeepsTheRunningFlag) {
    joystick->_inputVector = {0, 0, 1};
    Frames(1, 0.1f);
    ASSERT_TRUE(anim->GetBool("Running"));
    body->moves.clear();
    for (game::enGameState state : {game::enGameState::MENU, game::enGameState::GAME_OVER, game::enGameState::WIN,
                                    game::enGameState::TIME_OUT, game::enGameState::SHOP, game::enGameState::TUTORIAL}) {
        SetState(state);
        // With a centred stick a running match would clear the flag, so finding it still true
        // after the loop shows that the leader did not update it in these states.
        joystick->_inputVector = {0, 0, 0};
        Frames(2, 0.1f);
    }
    EXPECT_TRUE(body->moves.empty());
    EXPECT_TRUE(anim->GetBool("Running"));
    // A direction held between matches takes effect as soon as the match runs.
    joystick->_inputVector = {1, 0, 0};
    SetState(game::enGameState::GAME);
    Frames(1, 0.1f);
    EXPECT_EQ(body->moves.size(), 1u);
}

// The physics world outlives the scene objects (TearDown ends the world first), as a service does.
class OnPhysics : public ControlFixture {
protected:
    eng::PhysicsWorld physics;
};

// The same leader on the physics world's character controller: walking off a ledge.
TEST_F(OnPhysics, PlayerWalkingOffALedgeFallsAtAConstantSpeedWhileMovingOn) {
    const int ground = *physics.Layers().Define("Ground");
    physics.AddBox({{0, -0.5f, 0}, {50, 0.5f, 50}, {1, 0, 0, 0}, ground, 1});   // street, top at 0
    // The second vector holds half extents: 2.5 + 0.5 puts the roof's top at 3, and -10 + 10 puts
    // its edge at x = 0.
    physics.AddBox({{-10, 2.5f, 0}, {10, 0.5f, 10}, {1, 0, 0, 0}, ground, 2});  // roof, top at 3, edge x = 0

    game::JoysticController::Instance = nullptr;
    auto* joystick = Make("JoystickArea")->AddComponent<game::JoysticController>();
    eng::SceneObject* leader = Make("Leader");
    leader->transform.SetPosition({-2, 3, 0});
    leader->AddComponent<game::PhysicsCharacterBody>(physics, eng::CharacterDesc{.radius = 0.5f, .height = 2.0f});
    auto* move = leader->AddComponent<game::PlayerMove>();
    move->moveSpeed = SPEED;
    Frames(10, 0.02f);  // settle on the roof
    ASSERT_NEAR(leader->transform.Position().y, 3.0f, 0.05f);

    joystick->_inputVector = {1, 0, 0};
    float lastY = leader->transform.Position().y;
    float lastX = leader->transform.Position().x;
    int falling = 0;
    // At 0.12 units a frame the walk goes from x = -2 to 2.8. Falling 3 units at 0.196 a frame
    // takes about 16 frames, which leaves enough of the 40 to land.
    for (int i = 0; i < 40; ++i) {
        Frames(1, 0.02f);
        const glm::vec3 p = leader->transform.Position();
        EXPECT_NEAR(p.x - lastX, SPEED * 0.02f, 1e-3f);
        // Past 0.6 the capsule of radius 0.5 no longer touches the roof's edge. The height test
        // leaves out the landing frame, whose drop the street cuts short.
        if (p.x > 0.6f && p.y > 0.05f && lastY - p.y > 1e-3f) {
            ++falling;
            EXPECT_NEAR(lastY - p.y, 9.8f * 0.02f, 1e-3f);
        }
        lastY = p.y;
        lastX = p.x;
    }
    // Without this the test would pass if no frame got through the filter above and the fall speed
    // was never compared.
    EXPECT_GT(falling, 5);
    EXPECT_NEAR(leader->transform.Position().y, 0.0f, 0.05f);  // landed on the street
}

}  // namespace

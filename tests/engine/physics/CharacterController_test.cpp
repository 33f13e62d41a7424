#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

constexpr float DT = 0.02f;
constexpr float SPEED = 5.0f;

// Ground slab with its top at y = 0; the test adds what it needs on it. The capsule is 2 high
// with radius 0.5, so standing on the ground its centre is at y = 1.
struct Street {
    PhysicsWorld world;
    int ground = *world.Layers().Define("Ground");
    int building = *world.Layers().Define("Building");
    CharacterId leader;

    Street() { *world.AddBox({{0, -0.5f, 0}, {50, 0.5f, 50}, {1, 0, 0, 0}, ground, 1}); }

    void Block(glm::vec3 center, glm::vec3 half) { *world.AddBox({center, half, {1, 0, 0, 0}, building, 2}); }

    void Spawn(glm::vec3 at, LayerMask mask = ALL_LAYERS) {
        leader = *world.AddCharacter({.position = at, .stepOffset = 0.3f, .collideMask = mask});
        Walk({0, 0, 0}, 0.5f);  // settle onto the ground
    }

    // Moves like the player's leader: walking speed across, a constant 9.8 fall while airborne.
    void Walk(glm::vec3 direction, float seconds) {
        for (int i = 0; i < int(seconds / DT + 0.5f); ++i) WalkStep(direction);
    }
    void WalkStep(glm::vec3 direction) {
        glm::vec3 velocity = direction * SPEED;
        if (!world.IsCharacterGrounded(leader)) velocity.y -= 9.8f;
        world.MoveCharacter(leader, velocity * DT);
    }
    glm::vec3 Pos() const { return world.CharacterPosition(leader); }
};

TEST(PhysicsCharacter, SettlesOnTheGroundAndWalksFreely) {
    Street s;
    s.Spawn({0, 1.5f, 0});
    EXPECT_TRUE(s.world.IsCharacterGrounded(s.leader));
    EXPECT_NEAR(s.Pos().y, 1.0f, 0.05f);
    s.Walk({0, 0, 1}, 1.0f);
    EXPECT_NEAR(s.Pos().z, 5.0f, 0.01f);
    EXPECT_NEAR(s.Pos().y, 1.0f, 0.05f);
    EXPECT_TRUE(s.world.IsCharacterGrounded(s.leader));
}

TEST(PhysicsCharacter, WallStopsItAndItSlidesAlongTheWall) {
    Street s;
    s.Block({5, 5, 0}, {0.5f, 5, 20});  // face at x = 4.5
    s.Spawn({0, 1, 0});
    s.Walk({1, 0, 0}, 2.0f);
    EXPECT_LT(s.Pos().x, 4.0f + 1e-3f) << "no penetration";
    EXPECT_GT(s.Pos().x, 3.9f) << "pressed against the wall";
    EXPECT_NEAR(s.Pos().y, 1.0f, 0.05f) << "not lifted over the wall";

    const float z0 = s.Pos().z;
    s.Walk(glm::normalize(glm::vec3(1, 0, 1)), 1.0f);
    EXPECT_LT(s.Pos().x, 4.0f + 1e-3f);
    EXPECT_NEAR(s.Pos().z - z0, SPEED * 0.7071f, 0.2f) << "the along-wall part of the walk survives";
    EXPECT_TRUE(s.world.IsCharacterGrounded(s.leader));
}

TEST(PhysicsCharacter, ClimbsLedgesUpToTheStepOffsetOnly) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.4f, false}, Case{0.8f, false}}) {
        SCOPED_TRACE(c.ledge);
        Street s;
        s.Block({5, c.ledge / 2, 0}, {2, c.ledge / 2, 5});  // front face at x = 3
        s.Spawn({0, 1, 0});
        s.Walk({1, 0, 0}, 1.0f);
        if (c.climbs) {
            EXPECT_GT(s.Pos().x, 4.0f);
            EXPECT_NEAR(s.Pos().y, 1.0f + c.ledge, 0.05f);
            EXPECT_TRUE(s.world.IsCharacterGrounded(s.leader));
        } else {
            EXPECT_LT(s.Pos().x, 3.0f);
            EXPECT_NEAR(s.Pos().y, 1.0f, 0.05f);
        }
    }
}

TEST(PhysicsCharacter, WalksDownASmallStepGroundedAndFallsOffALedge) {
    Street s;
    s.Block({0, 1.5f, 0}, {3, 1.5f, 3});         // a 3-high platform, edge at x = 3
    s.Block({-4.5f, 2.7f, 0}, {1.5f, 0.1f, 3});  // a terrace 0.2 lower beyond its other edge
    s.Spawn({0, 4.2f, 0});
    ASSERT_NEAR(s.Pos().y, 4.0f, 0.05f);

    for (int i = 0; i < 40; ++i) {  // onto the terrace, never airborne on the way
        s.WalkStep({-1, 0, 0});
        ASSERT_TRUE(s.world.IsCharacterGrounded(s.leader)) << "step " << i;
    }
    EXPECT_NEAR(s.Pos().y, 3.8f, 0.05f);
    s.Walk({1, 0, 0}, 0.8f);  // back up
    EXPECT_NEAR(s.Pos().y, 4.0f, 0.05f);

    // Off the far edge: airborne, falling at a constant 9.8 per second while walking on.
    while (s.world.IsCharacterGrounded(s.leader)) s.WalkStep({1, 0, 0});
    EXPECT_GT(s.Pos().x, 3.0f);
    s.WalkStep({1, 0, 0});
    const glm::vec3 a = s.Pos();
    s.WalkStep({1, 0, 0});
    const glm::vec3 b = s.Pos();
    EXPECT_FALSE(s.world.IsCharacterGrounded(s.leader));
    EXPECT_NEAR(a.y - b.y, 9.8f * DT, 1e-3f);
    EXPECT_NEAR(b.x - a.x, SPEED * DT, 1e-3f);

    s.Walk({1, 0, 0}, 0.5f);
    EXPECT_TRUE(s.world.IsCharacterGrounded(s.leader)) << "landed";
    EXPECT_NEAR(s.Pos().y, 1.0f, 0.05f);
}

TEST(PhysicsCharacter, WalksUpGentleRampsButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{20, true}, Case{35, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        Street s;
        // A long slab tilted about z, its lower end sunk into the ground at x = 3.
        const float a = glm::radians(c.degrees);
        const glm::vec3 half(10, 0.5f, 5);
        const glm::vec3 up(-std::sin(a), std::cos(a), 0), along(std::cos(a), std::sin(a), 0);
        *s.world.AddBox({glm::vec3(3, 0, 0) + along * half.x - up * half.y, half, glm::angleAxis(a, glm::vec3(0, 0, 1)),
                         s.building, 2});
        s.Spawn({0, 1, 0});
        s.Walk({1, 0, 0}, 1.0f);
        if (c.climbs) {
            EXPECT_GT(s.Pos().y, 1.0f + 0.5f * std::tan(a)) << "x " << s.Pos().x;
            EXPECT_TRUE(s.world.IsCharacterGrounded(s.leader));
        } else {
            EXPECT_LT(s.Pos().y, 1.0f + 0.3f + 0.05f) << "at most a step up";
            EXPECT_LT(s.Pos().x, 3.5f);
        }
    }
}

TEST(PhysicsCharacter, TeleportIntoAWallIsPushedOut) {
    Street s;
    s.Block({5, 5, 0}, {0.5f, 5, 20});
    s.Spawn({0, 1, 0});
    s.world.SetCharacterPosition(s.leader, {4.2f, 1.0f, 0});
    EXPECT_FALSE(s.world.IsCharacterGrounded(s.leader));
    s.Walk({0, 0, 0}, 0.1f);
    EXPECT_LT(s.Pos().x, 4.0f + 1e-3f);
    EXPECT_GT(s.Pos().x, 3.5f);
    EXPECT_TRUE(s.world.IsCharacterGrounded(s.leader));
}

// A capsule put a little or well into an upright block, through a face, its top or an edge, is
// pushed out until it stands clear of the block; a capsule clear of every box is never pushed.
TEST(PhysicsCharacter, TeleportIntoABlockFromAnySideEndsClearOfIt) {
    struct Case {
        const char* what;
        glm::vec3 at;
    };
    const Case cases[] = {
        {"a side face, slightly", {4.05f, 1.0f, 0.0f}}, {"a side face, deeply", {4.2f, 1.0f, 0.0f}},
        {"the far end face", {5.0f, 1.0f, 20.4f}},      {"its top", {5.0f, 10.9f, 0.0f}},
        {"an upright edge", {4.3f, 1.0f, 20.3f}},       {"the top edge", {4.3f, 10.8f, 0.0f}},
    };
    // The block spans x 4.5..5.5, y 0..10, z -20..20; the capsule is radius 0.5, centre to end 1.
    const auto clearance = [](const glm::vec3& p) {
        const float dx = std::max(0.0f, std::abs(p.x - 5.0f) - 0.5f);
        const float dy = std::max(0.0f, std::abs(p.y - 5.0f) - 5.0f - 0.5f);
        const float dz = std::max(0.0f, std::abs(p.z) - 20.0f);
        return std::sqrt(dx * dx + dy * dy + dz * dz) - 0.5f;
    };
    for (const Case& c : cases) {
        Street s;
        s.Block({5, 5, 0}, {0.5f, 5, 20});
        s.Spawn({0, 1, 0});
        s.world.SetCharacterPosition(s.leader, c.at);
        ASSERT_LT(clearance(c.at), 0.0f) << c.what;
        s.world.MoveCharacter(s.leader, {0, 0, 0});
        EXPECT_GT(clearance(s.Pos()), -1e-3f)
            << c.what << ": still inside at " << s.Pos().x << ", " << s.Pos().y << ", " << s.Pos().z;
    }
    Street s;
    s.Block({5, 5, 0}, {0.5f, 5, 20});
    s.Spawn({3.9f, 1, 0});
    const glm::vec3 standing = s.Pos();
    s.world.MoveCharacter(s.leader, {0, 0, 0});
    EXPECT_EQ(s.Pos().x, standing.x) << "pushed while clear of the block";
    EXPECT_EQ(s.Pos().z, standing.z);
}

// A single long move stops at what lies far along it, not only at what is near where it starts:
// across into a wall, and down onto a roof from well above it.
TEST(PhysicsCharacter, OneLongMoveStopsAtWhatItReaches) {
    Street s;
    s.Block({5, 5, 0}, {0.5f, 5, 20});  // face at x = 4.5, top at y = 10
    s.Spawn({0, 1, 0});
    s.world.MoveCharacter(s.leader, {8, 0, 0});
    EXPECT_LT(s.Pos().x, 4.0f + 1e-3f);
    EXPECT_GT(s.Pos().x, 3.9f);

    s.world.SetCharacterPosition(s.leader, {5, 30, 0});
    s.world.MoveCharacter(s.leader, {0, -25, 0});
    EXPECT_NEAR(s.Pos().y, 11.0f, 0.05f) << "fell through the roof";
    EXPECT_TRUE(s.world.IsCharacterGrounded(s.leader));
}

TEST(PhysicsCharacter, OnlyLayersInItsMaskBlockIt) {
    Street s;
    s.Block({5, 5, 0}, {0.5f, 5, 20});
    s.Spawn({0, 1, 0}, LayerBit(s.ground));
    s.Walk({1, 0, 0}, 2.0f);
    EXPECT_NEAR(s.Pos().x, 10.0f, 0.01f) << "walked through the building";
    EXPECT_TRUE(s.world.IsCharacterGrounded(s.leader));
}

TEST(PhysicsCharacter, StaleIdsDoNothing) {
    Street s;
    s.Spawn({0, 1, 0});
    const CharacterId gone = s.leader;
    s.world.RemoveCharacter(gone);
    s.world.MoveCharacter(gone, {1, 0, 0});
    s.world.SetCharacterPosition(gone, {3, 3, 3});
    EXPECT_FALSE(s.world.IsCharacterGrounded(gone));
    EXPECT_EQ(s.world.CharacterPosition(gone), glm::vec3(0));
    EXPECT_FALSE(s.world.RayCast({0, 10, 0}, {0, -1, 0}, 20, LayerBit(0))) << "its capsule left the world";
}

}  // namespace
}  // namespace eng

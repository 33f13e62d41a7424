/*
 * Checks that a SelfMovingScript keeps handing its target's position to the navigation agent on
 * the same object, and leaves the agent's last destination alone when the target is destroyed. The
 * fixture builds a flat navigation mesh first, then the target, then a follower with agent and
 * script; the tests move or destroy the target and run frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/nav/NavMeshService.h"
#include "engine/nav/SimpleNavAgent.h"
#include "engine/scene/World.h"
#include "game/grid/SelfMovingScript.h"

namespace {

// A follower with the engine's simple agent on open ground, and a target object to follow.
class SelfMovingScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<eng::World>();
        eng::NavBuildInput ground;
        ground.AddGroundRect(-20, -20, 20, 20);
        // A failure here is fatal, so the test body is skipped instead of running an agent without
        // a mesh.
        ASSERT_TRUE(eng::NavMeshService::Of(*world).Build(ground).ok);
        target = world->CreateObject("Target");
        target->transform.SetPosition({6, 0, 0});
        eng::SceneObject* follower = world->CreateObject("Follower");
        agent = follower->AddComponent<eng::SimpleNavAgent>();
        agent->speed = 5.0f;
        script = follower->AddComponent<game::SelfMovingScript>();
        script->target = target;
    }

    // In the ground plane: the agent stands on the mesh surface, a little above the ground.
    float DistanceToTarget() const {
        const glm::vec3 a = agent->GetTransform().Position();
        const glm::vec3 b = target->transform.Position();
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
    void Frames(int n) { world->RunFrames(n); }

    std::unique_ptr<eng::World> world;
    eng::SceneObject* target = nullptr;
    eng::SimpleNavAgent* agent = nullptr;
    game::SelfMovingScript* script = nullptr;
};

TEST_F(SelfMovingScriptTest, FollowsTheTargetWhereverItGoes) {
    // Six units at speed 5 take 1.2 seconds, or 72 frames, so 120 leave room to spare.
    Frames(120);
    EXPECT_EQ(script->agent.Get(), agent) << "taken when the scene starts";
    EXPECT_LT(DistanceToTarget(), 0.2f);

    target->transform.SetPosition({-4, 0, 5});
    Frames(1);
    EXPECT_EQ(agent->Destination(), glm::vec3(-4, 0, 5)) << "the destination follows every frame";
    // The new leg is about 11.2 units long, some 135 frames at full speed.
    Frames(180);
    EXPECT_LT(DistanceToTarget(), 0.2f);
}

TEST_F(SelfMovingScriptTest, StopsSteeringOnceTheTargetIsGone) {
    // The script needs frames with a live target first, so that there is a destination to keep.
    Frames(2);
    world->Destroy(target);
    Frames(2);
    EXPECT_FALSE(script->target);
    EXPECT_EQ(agent->Destination(), glm::vec3(6, 0, 0)) << "the last destination stays";
}

}  // namespace

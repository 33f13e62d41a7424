/*
 * Walks navigation agents through small worlds frame by frame and checks where they stand, when
 * their searches count as pending and when they arrive. Most tests share a fixture whose mesh has
 * one building in the middle, and send an agent from its west side to its east side so that a
 * correct way has to bend. A search is only queued when asked for and gets its answer in a later
 * world step, so the order is destination, search, step, and then the look at the path. RunUntil
 * does the long walks and watches that the agent stays out of the building.
 */
#include "engine/nav/NavAgent.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/nav/DestinationSetter.h"
#include "engine/nav/InterpolatingNavAgent.h"
#include "engine/nav/NavMeshService.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/SimpleNavAgent.h"
#include "engine/nav/SteeringNavAgent.h"
#include "engine/scene/World.h"
#include "tests/engine/nav/NavFixtures.h"

namespace eng {
namespace {

// Sixty of these make a second of world time, so 30 frames are half a second and an agent at speed
// 5 covers about 0.083 units in one.
constexpr float FRAME = 1.0f / 60.0f;
// The straight line from here to EAST runs through the building, which spans -5 to 5 in x and z.
// Both points stand 7 units clear of its walls.
const glm::vec3 WEST{-12.0f, 0.2f, 0.0f};
const glm::vec3 EAST{12.0f, 0.2f, 0.0f};

class NavAgentWorld : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test here runs on a mesh that
    // was not built.
    void SetUp() override { ASSERT_TRUE(NavMeshService::Of(world).Build(test::OneBuilding()).ok); }

    // Places the object before the agent is added, so the component finds its starting position
    // already set. The speed of 5 is part of the contract: the time and distance bounds in the
    // tests are worked out from it.
    template <class Agent>
    Agent* MakeAgent(const glm::vec3& at) {
        SceneObject* object = world.CreateObject("agent");
        object->transform.SetPosition(at);
        auto* agent = object->AddComponent<Agent>();
        agent->speed = 5.0f;
        return agent;
    }

    // Steps frames until done() or the time runs out; fails if the agent ever stands in the building.
    template <class Done>
    bool RunUntil(const NavAgent& agent, float seconds, Done done, const std::function<void()>& eachFrame = {}) {
        // done() is asked only after a step, so at least one frame runs even when the goal is
        // already met.
        for (float t = 0.0f; t < seconds; t += FRAME) {
            // Runs before the step, so what the callback asks of the agent is there for this same
            // frame.
            if (eachFrame) eachFrame();
            world.Step(FRAME);
            // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in
            // a function that returns bool. The walk goes on after a failure and reports each bad
            // frame.
            EXPECT_FALSE(test::InsideFootprint(agent.GetTransform().Position(), 5.0f)) << "at t = " << t;
            if (done()) return true;
        }
        return false;
    }

    World world;
};

TEST_F(NavAgentWorld, InterpolatingAgentWalksAroundTheBuildingToItsDestination) {
    auto* agent = MakeAgent<InterpolatingNavAgent>(WEST);
    // The test asks for its one search itself, so the pending and path states below can be tied to
    // that call.
    agent->canSearch = false;
    agent->SetDestination(EAST);
    agent->SearchPath();
    EXPECT_TRUE(agent->PathPending());
    EXPECT_FALSE(agent->HasPath());
    world.Step(FRAME);  // answered at the start of this frame
    EXPECT_FALSE(agent->PathPending());
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->ReachedEndOfPath());

    ASSERT_TRUE(RunUntil(*agent, 10.0f, [&] { return agent->ReachedEndOfPath(); }));
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), EAST), 0.3f);
    // Walking 5 units a second, the way around (more than 24 units) takes about five seconds.
    EXPECT_GT(world.TimeState().time, 4.9);
    // Facing the last leg, roughly east.
    EXPECT_GT(agent->GetTransform().Forward().x, 0.5f);
}

TEST(NavAgentWeave, AWalkerWalksEveryCornerOfAnAnswerHoweverManyItReadsAhead) {
    // Two walls from opposite edges make the way from west to east weave around both: more
    // corners than the agent holds itself, the rest read in the requester.
    NavBuildInput input;
    // The west wall leaves a gap only at z above 10 and the east wall only at z below -10, so the
    // walker has to cross from one side of the ground to the other between them.
    input.AddGroundRect(-30.0f, -30.0f, 30.0f, 30.0f);
    input.AddBox({-15.0f, 0.0f, -30.0f}, {-5.0f, 5.0f, 10.0f});
    input.AddBox({5.0f, 0.0f, -10.0f}, {15.0f, 5.0f, 30.0f});
    const glm::vec3 from{-25.0f, 0.2f, 0.0f};
    const glm::vec3 to{25.0f, 0.2f, 0.0f};
    // Limits below the number of corners force the agent to fetch more of the way as it walks,
    // while 32 has room for the whole of it. The walk must hold up in each case.
    for (const int limit : {1, 3, 32}) {
        SCOPED_TRACE(limit);
        World world;
        ASSERT_TRUE(NavMeshService::Of(world).Build(input).ok);
        SceneObject* object = world.CreateObject("agent");
        object->transform.SetPosition(from);
        auto* agent = object->AddComponent<InterpolatingNavAgent>();
        auto* requester = object->GetComponent<PathRequester>();
        requester->Corridor().cornerLimit = limit;
        agent->speed = 8.0f;
        agent->canSearch = false;
        agent->SetDestination(to);
        agent->SearchPath();
        world.Step(FRAME);
        ASSERT_TRUE(agent->HasPath());
        // Only this limit leaves room to list more than four corners, so only here can the length
        // of the answer be checked.
        if (limit == 32) {
            EXPECT_GT(requester->Path().corners.size(), 4u);
        }
        float walked = 0.0f;
        glm::vec3 last = from;
        // Twenty seconds at speed 8 allow 160 units, about twice the way.
        for (int frame = 0; frame < 60 * 20 && !agent->ReachedEndOfPath(); ++frame) {
            world.Step(FRAME);
            const glm::vec3 at = object->transform.Position();
            walked += glm::distance(at, last);
            last = at;
            // Each wall is tested on three sides only, since its fourth side lies on the edge of
            // the ground.
            ASSERT_FALSE(at.x > -15.0f && at.x < -5.0f && at.z < 10.0f) << "inside the west wall";
            ASSERT_FALSE(at.x > 5.0f && at.x < 15.0f && at.z > -10.0f) << "inside the east wall";
        }
        ASSERT_TRUE(agent->ReachedEndOfPath());
        EXPECT_LT(glm::distance(last, to), 0.3f);
        // Touching the bare wall corners would give 14.1 + 10 + 22.4 + 10 + 14.1 = 70.6 units, so
        // a walk that skips a corner falls short of the bound.
        EXPECT_GT(walked, 70.0f);  // the straight way is 50; the weave about 80
    }
}

TEST_F(NavAgentWorld, TeleportClearsThePathAndAPendingSearch) {
    auto* agent = MakeAgent<InterpolatingNavAgent>(WEST);
    agent->canSearch = false;
    agent->SetDestination(EAST);
    agent->SearchPath();
    world.RunFrames(30, FRAME);
    ASSERT_TRUE(agent->HasPath());

    const glm::vec3 spot{-15.0f, 0.2f, -15.0f};
    agent->Teleport(spot);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->ReachedEndOfPath());
    world.RunFrames(30, FRAME);
    EXPECT_EQ(agent->GetTransform().Position(), spot);  // no path, no walking

    agent->SearchPath();
    agent->Teleport(spot + glm::vec3(1.0f, 0.0f, 0.0f));  // before the search is answered
    EXPECT_FALSE(agent->PathPending());
    // Enough steps for an answer to arrive if the request had survived the teleport.
    world.RunFrames(5, FRAME);
    EXPECT_FALSE(agent->HasPath());

    // Without clearing, the agent keeps its path and walks on from the new place.
    agent->SearchPath();
    world.Step(FRAME);
    ASSERT_TRUE(agent->HasPath());
    const glm::vec3 north{-15.0f, 0.2f, 15.0f};
    agent->Teleport(north, false);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_TRUE(agent->PathPending());  // a path from the new place is on its way
    world.Step(FRAME);
    // One frame of walking is the most it may have moved. An agent that carried on from its old
    // place would be about 30 units away.
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), north), 5.0f * FRAME + 1e-3f);
    ASSERT_TRUE(RunUntil(*agent, 15.0f, [&] { return agent->ReachedEndOfPath(); }));
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), EAST), 0.3f);
}

TEST_F(NavAgentWorld, DestinationSetterFollowsAMovingTarget) {
    SceneObject* target = world.CreateObject("target");
    target->transform.SetPosition({12.0f, 0.2f, -15.0f});
    auto* agent = MakeAgent<InterpolatingNavAgent>(WEST);
    agent->repathRate = 0.25f;
    auto* setter = agent->Object().AddComponent<DestinationSetter>();
    setter->SetTarget(target);

    // The target walks north along the east side at 2 units a second.
    auto moveTarget = [&] {
        target->transform.SetPosition(target->transform.Position() + glm::vec3(0, 0, 2.0f * FRAME));
    };
    world.RunFrames(1, FRAME);
    // Twelve seconds carry the target 24 units along z, while the agent is more than twice as fast
    // and can close in.
    for (int i = 0; i < 60 * 12; ++i) {
        moveTarget();
        world.Step(FRAME);
        // Exact equality in each frame shows that the destination follows the target at once,
        // however seldom the agent searches again.
        EXPECT_EQ(agent->Destination(), target->transform.Position());
        if (target->transform.Position().z > 15.0f) break;
    }
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), target->transform.Position()), 1.5f);

    // A destroyed target leaves the last destination in place.
    const glm::vec3 last = agent->Destination();
    // The pointer must not be used from here on, which is why the check below compares with a
    // copied position.
    world.Destroy(target);
    world.RunFrames(3, FRAME);
    EXPECT_EQ(agent->Destination(), last);

    // A setter that followed nothing for a while follows a new target from the next frame.
    SceneObject* next = world.CreateObject("next");
    next->transform.SetPosition({-12.0f, 0.2f, 15.0f});
    setter->SetTarget(next);
    world.Step(FRAME);
    EXPECT_EQ(agent->Destination(), next->transform.Position());
}

TEST_F(NavAgentWorld, RepeatedSearchTowardTheSameDestinationReusesTheCorridor) {
    auto* agent = MakeAgent<InterpolatingNavAgent>(WEST);
    agent->canSearch = false;
    agent->SetDestination(EAST);
    auto* requester = agent->Object().GetComponent<PathRequester>();
    ASSERT_NE(requester, nullptr);  // added by the agent
    int searches = 0;
    int reused = 0;
    ASSERT_TRUE(RunUntil(
        *agent, 10.0f, [&] { return agent->ReachedEndOfPath(); },
        [&] {
            // The wandering step: ask again every 0.1 s while walking.
            if (world.TimeState().frameCount % 6 == 0) {
                agent->SearchPath();
                ++searches;
            }
            // Counted per frame, not per search, and read before the step, so one reused answer
            // can add several. The check below therefore asks only for more than zero.
            if (requester->Corridor().LastRequestReused()) ++reused;
        }));
    // The walk takes about five seconds at ten searches a second, so about fifty are expected.
    EXPECT_GT(searches, 40);
    EXPECT_GT(reused, 0);
}

TEST_F(NavAgentWorld, AMoveByTheGameIsWhereTheAgentCarriesOnFrom) {
    auto* agent = MakeAgent<InterpolatingNavAgent>(WEST);
    agent->SetDestination(EAST);
    world.RunFrames(30, FRAME);
    const glm::vec3 moved{-10.0f, 0.2f, -14.0f};
    // Writes the transform directly instead of calling Teleport, so the agent has to notice the
    // move by itself.
    agent->GetTransform().SetPosition(moved);
    world.Step(FRAME);
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), moved), 5.0f * FRAME + 1e-3f);
    ASSERT_TRUE(RunUntil(*agent, 10.0f, [&] { return agent->ReachedEndOfPath(); }));
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), EAST), 0.3f);
}

TEST_F(NavAgentWorld, SteeringAgentMovesOnlyWhenTheGameStepsIt) {
    auto* agent = MakeAgent<SteeringNavAgent>(WEST);
    agent->SetDestination(EAST);
    world.RunFrames(60, FRAME);
    EXPECT_EQ(agent->GetTransform().Position(), WEST);
    EXPECT_FALSE(agent->PathPending());  // not even a search without a step

    // MovementStep comes before the world step in each frame, so a search it starts can be
    // answered by the step that follows.
    ASSERT_TRUE(RunUntil(
        *agent, 12.0f, [&] { return agent->ReachedEndOfPath(); }, [&] { agent->MovementStep(FRAME); }));
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), EAST), 0.5f);
}

TEST_F(NavAgentWorld, SimpleAgentGoesWhereItIsSentAndSearchesOncePerNewDestination) {
    auto* agent = MakeAgent<SimpleNavAgent>(WEST);
    auto* requester = agent->Object().GetComponent<PathRequester>();
    for (int i = 0; i < 30; ++i) {
        agent->SetDestination(EAST);  // the same destination every frame
        world.Step(FRAME);
    }
    // Thirty calls with an unchanged point must lead to a single answer. A search for each call
    // would give far more.
    EXPECT_EQ(requester->AnswerCount(), 1u);
    ASSERT_TRUE(RunUntil(*agent, 10.0f, [&] { return agent->ReachedEndOfPath(); }));
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), EAST), 0.3f);
}

TEST_F(NavAgentWorld, RemovingTheAgentWhileASearchIsQueuedIsHarmless) {
    auto* agent = MakeAgent<InterpolatingNavAgent>(WEST);
    agent->SetDestination(EAST);
    agent->SearchPath();
    // Taken while the agent is alive, because the object outlives it and is still asked for its
    // components at the end.
    SceneObject& object = agent->Object();
    // The requester goes first, so for a moment the agent exists without the component it searches
    // through.
    world.Destroy(object.GetComponent<PathRequester>());
    world.Destroy(agent);
    world.RunFrames(3, FRAME);
    EXPECT_EQ(NavMeshService::Of(world).QueuedCount(), 0u);
    EXPECT_EQ(object.GetComponent<NavAgent>(), nullptr);
}

// Stands outside the fixture because SetUp would build a mesh. The failure must also end the
// pending state, or an agent would wait for good.
TEST(NavAgentNoMesh, SearchWithoutAMeshFailsAndSaysSo) {
    World world;
    SceneObject* object = world.CreateObject("agent");
    auto* agent = object->AddComponent<InterpolatingNavAgent>();
    agent->SetDestination({5.0f, 0.0f, 0.0f});
    agent->SearchPath();
    world.RunFrames(2, FRAME);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    EXPECT_EQ(object->GetComponent<PathRequester>()->Status(), enPathStatus::NO_MESH);
}

}  // namespace
}  // namespace eng

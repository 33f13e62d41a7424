// The crowd's per-frame and per-pass loops must not allocate: counts every operator new while measuring.

#include "CrowdFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace game;

namespace {

using CrowdAllocation = CrowdFixture;

// Crowds far apart and neutral people out of reach: a pass that changes nothing allocates nothing.
TEST_F(CrowdAllocation, FormationRulesTargetsAndSpreadAllocateNothing) {
    Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
    Team* bot = Leader("Bot", true, {200.0f, 0.0f, 0.0f});
    Build();
    Play();
    bot->GetComponent<eng::InterpolatingNavAgent>()->speed = 3.0f;
    Grow(player, 120);
    Grow(bot, 60);
    for (int i = 0; i < 300; ++i) Neutral({-300.0f - i, 0.0f, 400.0f});
    for (Team* t : {player, bot}) t->centerOfSphere = t->GetTransform().Position();
    npc->CenterChecK();
    world->TimeState().deltaTime = FRAME;
    // Warm-up: the path queue takes its size, the formation's slot table its length.
    npc->SetRandomDestination();
    npc->TeamLeaderSquadFormation();

    testsupport::StartCountingAllocations();
    for (int pass = 0; pass < 10; ++pass) {
        npc->TeamLeaderSquadFormation();
        npc->PathUpdate();
        npc->SetRandomDestination();
        npc->DistanceCheck();
        bot->npcTarget = nullptr;  // choose anew every pass
        npc->SetNearlyNPCFounded();
        npc->CenterChecK();
    }
    const long allocations = testsupport::StopCountingAllocations();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(player->TeamCount(), 120);
    EXPECT_EQ(npc->neutralOnScene.size(), 300u);
}

}  // namespace

#include <string>

#include "CrowdFixture.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshService.h"
#include "engine/nav/SteeringNavAgent.h"

using namespace game;

namespace {

using EveryFrame = CrowdFixture;

// The formation and the labels run every frame whatever the state: crowds keep their rings on
// the menu and on the end screens.
TEST_F(EveryFrame, MembersWalkIntoTheirSlotsInEveryState) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    bot->GetComponent<eng::InterpolatingNavAgent>()->speed = 18.0f;  // 18 / 6 × 1/3: the whole way
    Grow(bot, 1);
    for (enGameState state :
         {enGameState::MENU, enGameState::GAME, enGameState::WIN, enGameState::GAME_OVER, enGameState::TIME_OUT}) {
        SCOPED_TRACE("state " + std::to_string(static_cast<int>(state)));
        stats->curGameState = state;
        bot->team[0]->GetTransform().SetPosition({9.0f, 0.0f, 9.0f});
        world->Step(1.0f / 3.0f);
        EXPECT_NEAR(glm::distance(bot->team[0]->GetTransform().Position(), glm::vec3(0.0f, 0.0f, 2.0f)), 0.0f, 1e-4f);
    }
}

// The steering agents have no frame hook of their own: the population manager steps them.
TEST_F(EveryFrame, TheManagerStepsTheSteeringAgentsOfItsLeaders) {
    eng::NavBuildInput ground;
    ground.AddGroundRect(-20.0f, -20.0f, 20.0f, 20.0f);
    ASSERT_TRUE(eng::NavMeshService::Of(*world).Build(ground).ok);
    eng::SceneObject* o = world->CreateObject("Steered");
    auto* agent = o->AddComponent<eng::SteeringNavAgent>();
    o->AddComponent<Team>()->isBot = true;
    Build();
    agent->SetDestination({10.0f, 0.0f, 0.0f});
    Frames(60);
    EXPECT_GT(o->transform.Position().x, 1.0f);
}

}  // namespace

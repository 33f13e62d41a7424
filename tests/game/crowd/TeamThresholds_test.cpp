#include <string>
#include <vector>

#include "CrowdFixture.h"

using namespace game;

namespace {

using TeamThresholds = CrowdFixture;

// The first member's slot is 2 units in front (+z) of a leader at the origin. A member runs while
// its ground distance to the slot, taken before it steps, is above 0.7.
TEST_F(TeamThresholds, AMemberRunsWhileMoreThanSevenTenthsFromItsSlotOnTheGround) {
    const struct {
        const char* name;
        glm::vec3 offset;   // from the slot
        float leaderSpeed;  // 0: the member stays put; 18 with 1/3 s: it steps onto the slot
        bool running;
    } cases[] = {
        {"0.69 away", {0.69f, 0.0f, 0.0f}, 0.0f, false},
        {"exactly 0.7 away", {0.7f, 0.0f, 0.0f}, 0.0f, false},
        {"0.71 away", {0.0f, 0.0f, -0.71f}, 0.0f, true},
        {"0.5 away and 5 above", {0.5f, 5.0f, 0.0f}, 0.0f, false},
        {"2 away, stepping onto the slot this frame", {2.0f, 0.0f, 0.0f}, 18.0f, true},
    };
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    Grow(bot, 1);
    NPCComponent* member = bot->team[0].Get();
    world->TimeState().deltaTime = 1.0f / 3.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from the other state, set through the formation itself.
        bot->GetComponent<eng::InterpolatingNavAgent>()->speed = 0.0f;
        member->GetTransform().SetPosition(c.running ? glm::vec3(0.0f, 0.0f, 2.0f) : glm::vec3(0.0f, 0.0f, 9.0f));
        bot->SquadFormation();
        ASSERT_EQ(member->Anim()->GetBool("Running"), !c.running);

        bot->GetComponent<eng::InterpolatingNavAgent>()->speed = c.leaderSpeed;
        member->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 2.0f) + c.offset);
        bot->SquadFormation();
        EXPECT_EQ(member->Anim()->GetBool("Running"), c.running);
    }
}

// The step toward the leader and the slots is a share of the way, at most all of it.
TEST_F(TeamThresholds, AFastLeadersCrowdLandsOnItsSlotsNotPastThem) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    Grow(bot, 1);
    bot->team[0]->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    bot->GetTransform().SetPosition({12.0f, 0.0f, 0.0f});
    bot->centerOfSphere = {0.0f, 0.0f, 0.0f};
    bot->GetComponent<eng::InterpolatingNavAgent>()->speed = 60.0f;  // 60 / 6 × 1/3: ten times the way
    world->TimeState().deltaTime = 1.0f / 3.0f;
    bot->SquadFormation();
    EXPECT_NEAR(glm::distance(bot->centerOfSphere, glm::vec3(12.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(bot->team[0]->GetTransform().Position(), glm::vec3(12.0f, 0.0f, 2.0f)), 0.0f, 1e-4f);
}

TEST_F(TeamThresholds, InvincibleEndsAtSixteenMembersAndBotsRunAtAnySpeedAboveZero) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    Grow(bot, 15);
    bot->CheckInvincible();
    EXPECT_TRUE(bot->invincible) << "15 members";
    Grow(bot, 1);
    bot->invincible = true;
    bot->CheckInvincible();
    EXPECT_FALSE(bot->invincible) << "16 members";

    auto* anim = bot->GetComponent<eng::Animator>();
    const struct {
        float speed;
        bool running;
    } speeds[] = {{0.05f, true}, {0.0f, false}, {0.01f, true}};
    for (const auto& s : speeds) {
        bot->GetComponent<eng::InterpolatingNavAgent>()->speed = s.speed;
        bot->CheckSpeed();
        EXPECT_EQ(anim->GetBool("Running"), s.running) << "speed " << s.speed;
    }
}

// The player's leader runs by its own movement; the bots' speed check leaves its flag alone.
TEST_F(TeamThresholds, TheSpeedCheckLeavesThePlayersLeaderAlone) {
    Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
    auto* anim = player->Object().AddComponent<eng::Animator>(running);
    Build();
    ASSERT_GT(player->LeaderSpeed(), 0.0f);
    player->CheckSpeed();
    EXPECT_FALSE(anim->GetBool("Running"));
}

// Each re-access waits the current delay in scaled time, then shortens the next by 0.01 down to
// 0.01; a call while one is waiting changes nothing. The game runs at half speed here.
TEST_F(TeamThresholds, ReAccessWaitsAShrinkingDelayInScaledTime) {
    Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
    Build();
    constexpr float FRAME = 0.0025f;
    world->TimeState().timeScale = 0.5f;
    const std::vector<float> expected = {0.1f,  0.09f, 0.08f, 0.07f, 0.06f, 0.05f,
                                         0.04f, 0.03f, 0.02f, 0.01f, 0.01f, 0.01f};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE("timer " + std::to_string(n + 1));
        player->accessForInviteMember = false;
        const double start = world->TimeState().time;
        player->ResurrectAccsess();
        player->ResurrectAccsess();  // already waiting: nothing more starts
        EXPECT_TRUE(player->corutineIsStart);
        while (!player->accessForInviteMember && world->TimeState().time - start < 1.0) {
            EXPECT_TRUE(player->corutineIsStart);
            world->Step(FRAME);
        }
        const float waited = static_cast<float>(world->TimeState().time - start);
        EXPECT_GE(waited, expected[n] - 1e-4f);
        EXPECT_LE(waited, expected[n] + FRAME * 0.5f + 1e-4f);
        EXPECT_FALSE(player->corutineIsStart);
    }
}

}  // namespace

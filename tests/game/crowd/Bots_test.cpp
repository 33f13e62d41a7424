/*
 * These tests check how a bot picks, claims, keeps and drops the person it chases. Each scene
 * starts from a bot with four members in a running match, and the tests then place people at known
 * distances. Choose runs a single search with its random start pinned, while SetNearlyNPCFounded
 * runs a whole pass over the bots, dropping targets as well as choosing them. A search leaves its
 * mark in each claimed person's pursuer, so a test that searches twice has to clear those claims
 * or reckon with them.
 */
#include "CrowdFixture.h"

using namespace game;

namespace {

// A bot at the origin choosing among the candidates the test places. The random starting candidate
// is fixed to a far neutral person so that each case shows which candidates may replace it.
class BotTargets : public CrowdFixture {
protected:
    // Leaders come before Build, which registers them, and people after it, because Neutral and
    // Grow need the manager and its template. The bot's members go 40 units away and farAway
    // stands at 60, so an eligible person nearer than 60 can replace the start.
    void SetUp() override {
        CrowdFixture::SetUp();
        bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
        player = Leader("You", false, {1.0f, 0.0f, 0.0f});
        other = Leader("Other", true, {0.0f, 0.0f, 30.0f});
        Build();
        Play();
        Grow(bot, 4);
        for (auto& m : bot->team) m->GetTransform().SetPosition({-40.0f, 0.0f, 0.0f});
        farAway = Neutral({60.0f, 0.0f, 0.0f});
    }
    // The nearest choice with the random start on farAway.
    eng::SceneObject* Choose() {
        // The bot itself is skipped because a search does not count it among its candidates, so
        // the place in the register and the place among candidates can differ. Straight after
        // SetUp the register holds three leaders, four members and farAway, which makes the draw
        // one out of 7.
        int index = 0;
        for (std::size_t i = 0, c = 0; i < npc->Npcs().size(); ++i) {
            if (npc->Npcs()[i].object.Get() == &bot->Object()) continue;
            if (npc->Npcs()[i].object.Get() == &farAway->Object()) index = static_cast<int>(c);
            ++c;
        }
        // The seed fixes only the next draw, so nothing may draw a random number between this line
        // and the search.
        SeedFirstDraw(static_cast<int>(npc->Npcs().size()) - 1, index);
        return npc->GetNearestNPC(&bot->Object());
    }

    Team* bot = nullptr;
    Team* player = nullptr;
    Team* other = nullptr;
    NPCComponent* farAway = nullptr;
};

TEST_F(BotTargets, DuringPeaceTimeOnlyUnclaimedNeutralPeopleCount) {
    NPCComponent* neutral = Neutral({5.0f, 0.0f, 0.0f});
    manager->invulnerbability = true;
    EXPECT_EQ(Choose(), &neutral->Object()) << "the smaller player's leader at 1 is no target in peace time";
    manager->invulnerbability = false;
    // The first search claimed this person. Without the reset the leader at 1 would win for want
    // of a rival, not because it is nearer than 5.
    neutral->pursuer = nullptr;
    EXPECT_EQ(Choose(), &player->Object());
}

TEST_F(BotTargets, TiesGoToTheEarlierCandidateAndEveryCloserPersonOnTheWayIsClaimed) {
    player->GetTransform().SetPosition({90.0f, 0.0f, 0.0f});
    // The order of creation matters: the best distance falls from 60 to 4 to 2, and the last
    // person, also at 2, is not strictly closer.
    NPCComponent* passed = Neutral({4.0f, 0.0f, 0.0f});
    NPCComponent* first = Neutral({0.0f, 0.0f, 2.0f});
    NPCComponent* tied = Neutral({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(Choose(), &first->Object());
    EXPECT_EQ(passed->pursuer.Get(), bot) << "claimed while it was the best so far";
    EXPECT_EQ(first->pursuer.Get(), bot);
    EXPECT_FALSE(tied->pursuer) << "a tie does not replace the best";
    EXPECT_EQ(Choose(), &tied->Object()) << "claimed people are no candidates, not even for the claimer";
}

TEST_F(BotTargets, BiggerOrInvincibleTeamsAndTheBotsOwnMembersAreNoTargets) {
    player->GetTransform().SetPosition({90.0f, 0.0f, 0.0f});
    Grow(other, 1);
    other->team[0]->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});  // invincible bot's member
    ASSERT_TRUE(other->invincible);
    bot->team[0]->GetTransform().SetPosition({0.2f, 0.0f, 0.0f});  // own member
    Team* rival = Leader("Rival", false, {0.0f, 0.0f, -1.0f});
    // Leader tags whoever is not a bot as "Player"; clearing the tag leaves the player from SetUp
    // as the only one carrying it. Build has already run, so the rival also has to be registered
    // by hand.
    rival->Object().SetTag("Untagged");
    npc->RegisterLeader(rival);
    Grow(rival, 4);  // as big as the bot
    NPCComponent* neutral = Neutral({7.0f, 0.0f, 0.0f});
    EXPECT_EQ(Choose(), &neutral->Object());
    // Three members against the bot's four make the rival eligible. Its members stand at the same
    // distance of 1, so the leader wins the tie by having been registered before them.
    rival->RemoveMember(&rival->team.back()->Object());  // now smaller
    EXPECT_EQ(Choose(), &rival->Object());
}

// A member counts by the team it belongs to at the search, through every change of team.
TEST_F(BotTargets, AMemberIsJudgedByTheTeamItHasJustJoined) {
    player->GetTransform().SetPosition({90.0f, 0.0f, 0.0f});
    auto rivalLeader = [this](const char* name, float z) {
        Team* team = Leader(name, false, {0.0f, 0.0f, z});
        team->Object().SetTag("Untagged");
        npc->RegisterLeader(team);
        return team;
    };
    Team* big = rivalLeader("Big", 50.0f);
    Team* small = rivalLeader("Small", -50.0f);
    // The bot's four members lie between the two sizes, 8 and 2, so changing team flips whether
    // the person at 1.5 may be chased.
    Grow(big, 8);
    Grow(small, 2);
    NPCComponent* moved = big->team[0].Get();
    moved->GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
    NPCComponent* neutral = Neutral({7.0f, 0.0f, 0.0f});
    EXPECT_EQ(Choose(), &neutral->Object()) << "a member of a bigger team is no target";
    neutral->pursuer = nullptr;
    small->AddMember(&moved->Object());
    EXPECT_EQ(Choose(), &moved->Object()) << "now a member of a smaller team";
    // No reset is needed before this search: the person at 1.5 came first in the previous one, so
    // the neutral at 7 was never the best so far and stayed unclaimed.
    big->AddMember(&moved->Object());
    EXPECT_EQ(Choose(), &neutral->Object()) << "back in the bigger team";
}

TEST_F(BotTargets, WithNothingEligibleCloserTheRandomStartIsReturnedEvenIfClaimed) {
    player->GetTransform().SetPosition({90.0f, 0.0f, 0.0f});
    // The leader of "Other" is closer, at 30, but is invincible and so cannot replace the start.
    farAway->pursuer = other;
    EXPECT_EQ(Choose(), &farAway->Object());
}

TEST_F(BotTargets, ABotOfFiveNeverChoosesThePlayersLeaderWhileThatTeamHasFive) {
    // Four and one make five, equal to the player's team, and an equal team is not a smaller one.
    // The player's members go to 70, beyond the start, so only their leader at 1 could compete
    // with the neutral.
    Grow(bot, 1);
    Grow(player, 5);
    for (auto& m : player->team) m->GetTransform().SetPosition({-70.0f, 0.0f, 0.0f});
    NPCComponent* neutral = Neutral({20.0f, 0.0f, 0.0f});
    EXPECT_EQ(Choose(), &neutral->Object());
}

TEST_F(BotTargets, BotsSearchingInOnePassChooseAndClaimAsIfOneAfterAnother) {
    // Both bots lack a target; the people between them are claimed by whichever passes them first.
    player->GetTransform().SetPosition({90.0f, 0.0f, 0.0f});
    std::vector<NPCComponent*> people;
    for (float z : {3.0f, 8.0f, 12.0f, 17.0f, 22.0f, 27.0f}) people.push_back(Neutral({2.0f, 0.0f, z}));
    people.push_back(farAway);
    struct Outcome {
        eng::SceneObject* botTarget;
        eng::SceneObject* otherTarget;
        std::vector<Team*> claims;
    };
    // Both runs need the same seed, and no claims or targets left over, to be comparable: a bot
    // that still has a target would not search in the pass.
    auto reset = [&](uint64_t seed) {
        for (NPCComponent* p : people) p->pursuer = nullptr;
        bot->npcTarget = nullptr;
        other->npcTarget = nullptr;
        eng::Random::InitState(seed);
    };
    auto claims = [&] {
        std::vector<Team*> c;
        for (NPCComponent* p : people) c.push_back(p->pursuer.Get());
        return c;
    };
    for (uint64_t seed : {1, 2, 3, 5, 8, 13, 21, 34}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        reset(seed);
        npc->SetNearlyNPCFounded();
        const Outcome together{bot->npcTarget.Get(), other->npcTarget.Get(), claims()};
        reset(seed);
        // The order must be that of the pass, bot before other, since the first search takes both
        // random draws and people away from the second.
        eng::SceneObject* first = npc->GetNearestNPC(&bot->Object());
        eng::SceneObject* second = npc->GetNearestNPC(&other->Object());
        const Outcome apart{first, second, claims()};
        EXPECT_EQ(together.botTarget, apart.botTarget);
        EXPECT_EQ(together.otherTarget, apart.otherTarget);
        EXPECT_EQ(together.claims, apart.claims);
    }
}

TEST_F(BotTargets, TheFirstPassDropsTheStartTargetAndTheSecondChoosesOne) {
    NPCComponent* neutral = Neutral({3.0f, 0.0f, 0.0f});
    player->GetTransform().SetPosition({90.0f, 0.0f, 0.0f});
    // A leader that targets itself has no target yet; this is the state in which LeadersSpawn
    // leaves the bots.
    bot->npcTarget = &bot->Object();
    npc->SetNearlyNPCFounded();
    EXPECT_FALSE(bot->npcTarget);
    npc->SetNearlyNPCFounded();
    EXPECT_TRUE(bot->npcTarget);
    EXPECT_EQ(bot->GetComponent<eng::DestinationSetter>()->Target(), bot->npcTarget.Get());
    bot->isFlee = true;
    npc->SetNearlyNPCFounded();
    EXPECT_FALSE(bot->npcTarget);
    (void)neutral;
}

TEST_F(BotTargets, ACapturedTargetIsDroppedOnlyWhenItsNewTeamIsAtLeastAsBig) {
    NPCComponent* person = Neutral({3.0f, 0.0f, 0.0f});
    bot->npcTarget = &person->Object();
    Grow(player, 2);
    player->AddMember(&person->Object());  // player 3 < bot 4
    npc->SetNearlyNPCFounded();
    EXPECT_EQ(bot->npcTarget.Get(), &person->Object()) << "keeps chasing inside the smaller crowd";
    Grow(player, 1);  // player 4 = bot 4
    npc->SetNearlyNPCFounded();
    EXPECT_FALSE(bot->npcTarget);
}

TEST_F(BotTargets, ALeaderTargetIsKeptEvenAfterItsTeamOutgrowsTheBot) {
    bot->npcTarget = &player->Object();
    // Nine against four would rule this leader out in a new search, but it does not end a chase
    // already begun.
    Grow(player, 9);
    npc->SetNearlyNPCFounded();
    EXPECT_EQ(bot->npcTarget.Get(), &player->Object());
}

TEST_F(BotTargets, OutsideAMatchBotsChooseNothing) {
    stats->curGameState = enGameState::MENU;
    npc->SetNearlyNPCFounded();
    EXPECT_FALSE(bot->npcTarget);
}

}  // namespace

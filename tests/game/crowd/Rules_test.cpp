/*
 * Plays out the crowd rules over whole passes: capturing neutral people, fights between crowds,
 * the player's defeat, and removal by a car. Tests build a scene through the shared fixture, then
 * call DistanceCheck for a full pass, or RedistributionNpc and DeleteNpc for a single event, and
 * compare team sizes, the neutral list, the register, notices and match state. Spreads reach the
 * pass through CenterChecK, so it is called again whenever a spread or centre is changed by hand.
 * An eliminated leader is destroyed, so tests watch it through an eng::Ref taken beforehand, not
 * through the raw pointer.
 */
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "CrowdFixture.h"

using namespace game;

namespace {

using Capture = CrowdFixture;

TEST_F(Capture, APersonJoinsWhenCloserToTheCentreThanTheReachPlusTheSpreadLessOne) {
    struct Case {
        float spread;
        float distance;
        bool joins;
    };
    // Spread 1 gives a limit of 4 + 1 - 1 = 4, spread 3 gives 6, and spread 0 pulls it in to 3.
    // Each limit is tried 0.1 inside and 0.1 outside.
    const Case cases[] = {{1.0f, 3.9f, true},  {1.0f, 4.1f, false}, {3.0f, 5.9f, true},
                          {3.0f, 6.1f, false}, {0.0f, 2.9f, true},  {0.0f, 3.1f, false}};
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    Play();
    // The distances in the table are worked out for this reach, so a different default stops the
    // test here instead of failing case by case.
    ASSERT_EQ(TeamOptions::Instance()->distanceToCapture, 4.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("spread " + std::to_string(c.spread) + ", distance " + std::to_string(c.distance));
        SetSpread(bot, c.spread);
        npc->CenterChecK();
        ASSERT_NEAR(npc->Spread(0), c.spread, 1e-5f);
        // The distance is laid off from the crowd's centre, not from the leader, because the
        // centre is what capture measures from.
        NPCComponent* person = Neutral(bot->centerOfSphere + glm::vec3(0.0f, 0.0f, c.distance));
        npc->DistanceCheck();
        EXPECT_EQ(person->teamLeader() == bot, c.joins);
        npc->DeleteNpc(&person->Object());
    }
}

// After a capture the next person moves up into the leaver's place and meets only the teams
// after the capturing one in that pass; the pass then goes on past it.
TEST_F(Capture, APersonMovingUpAfterACaptureMeetsOnlyTheTeamsStillAhead) {
    // The values combine as bits, A | B = BOTH, and also serve as indexes into the spot table
    // below, so the two must stay in step.
    enum { NONE = 0, A = 1, B = 2, BOTH = 3 };  // the crowds in reach of a person
    struct Case {
        const char* name;
        int reach[3];
        const char* joined;  // per person: 'a', 'b', or '-' for still neutral
    };
    // In the first case person 0 joins A, person 1 moves into that place and meets only B, and
    // person 2 then moves up with no team left to meet. In the last, person 0 joins B, the final
    // team, so person 1 is passed over and person 2 starts afresh with A.
    const Case cases[] = {
        {"all in reach of both: the third is passed over", {BOTH, BOTH, BOTH}, "ab-"},
        {"the second moves up past A", {A, A, BOTH}, "a-a"},
        {"a capture by the last team leaves the next person for the next pass", {NONE, B, B}, "-b-"},
        {"the moved-up person is passed, the one after meets A", {B, BOTH, A}, "b-a"},
    };
    Team* a = Leader("A", true, {0.0f, 0.0f, 0.0f});
    // The leaders stand 100 apart, so the crowds never come to a fight, although their centres are
    // set close together below.
    Team* b = Leader("B", true, {100.0f, 0.0f, 0.0f});
    Build();
    Play();
    // Centres 3 units either side of the origin with spread 1 (reach 4): the origin is in reach of
    // both, 6 units out on either side of one only.
    a->centerOfSphere = {0.0f, 0.0f, 3.0f};
    b->centerOfSphere = {0.0f, 0.0f, -3.0f};
    // The spread is the distance from the centre to lastPosition, so one unit of offset gives each
    // crowd a spread of 1.
    for (Team* t : {a, b}) t->lastPosition = t->centerOfSphere + glm::vec3(1.0f, 0.0f, 0.0f);
    npc->CenterChecK();
    // Ordered as NONE, A, B, BOTH. The point at z = 6 is 3 from A's centre and 9 from B's, z = -6
    // is the reverse, and the origin is 3 from both.
    const glm::vec3 spot[] = {{0.0f, 0.0f, 500.0f}, {0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NPCComponent*> people;
        // People are created in table order, which is also the order in which the pass walks the
        // neutral list.
        for (int reach : c.reach) people.push_back(Neutral(spot[reach]));
        npc->DistanceCheck();
        std::string joined;
        for (NPCComponent* p : people) joined += p->teamLeader() == a ? 'a' : p->teamLeader() == b ? 'b' : '-';
        EXPECT_EQ(joined, c.joined);
        std::vector<const NPCComponent*> neutral;
        for (auto& n : npc->neutralOnScene) neutral.push_back(n.Get());
        std::vector<const NPCComponent*> expected;
        // The expected list is built in creation order, so a removal that swapped the last person
        // into the gap would fail even with the right people left.
        for (std::size_t i = 0; i < people.size(); ++i)
            if (c.joined[i] == '-') expected.push_back(people[i]);
        EXPECT_EQ(neutral, expected) << "the neutral list keeps the rest in order";
        // Captured and neutral people alike are cleared, so each case starts with an empty neutral
        // list and no members.
        for (NPCComponent* p : people) npc->DeleteNpc(&p->Object());
    }
}

TEST_F(Capture, DuringPeaceTimePeopleJoinButNoTeamTakesFromAnother) {
    Team* big = Leader("Big", false, {0.0f, 0.0f, 0.0f});
    Team* small = Leader("Small", true, {1.0f, 0.0f, 0.0f});
    Build();
    Grow(big, 5);
    Grow(small, 1);
    // Spreads of 2 and 2 with leaders one unit apart, and sizes of 5 and 1, would make a fight, so
    // only the peace flag prevents it.
    SetSpread(big, 2.0f);
    SetSpread(small, 2.0f);
    npc->CenterChecK();
    NPCComponent* person = Neutral({0.0f, 0.0f, 30.0f});
    person->GetTransform().SetPosition(big->centerOfSphere);
    manager->invulnerbability = true;
    Play();
    npc->DistanceCheck();
    // Either team will do, since both crowds are near and only joining matters here.
    EXPECT_NE(person->teamLeader(), nullptr);
    EXPECT_EQ(small->TeamCount(), 1) << "no fights in peace time";
}

// Two crowds whose circles overlap: leaders one unit apart, each spread 2.
class Fight : public CrowdFixture {
protected:
    // Both leaders must already be in a built scene. CenterChecK comes after the spreads are set
    // so that the next pass sees them, and the match is left running.
    void Touching(Team* a, int aSize, Team* b, int bSize) {
        Grow(a, aSize);
        Grow(b, bSize);
        SetSpread(a, 2.0f);
        SetSpread(b, 2.0f);
        npc->CenterChecK();
        Play();
    }
};

TEST_F(Fight, EqualSizesDoNotFight) {
    Team* a = Leader("A", false, {0.0f, 0.0f, 0.0f});
    Team* b = Leader("B", true, {1.0f, 0.0f, 0.0f});
    Build();
    b->invincible = false;
    Touching(a, 3, b, 3);
    // Several passes are run because a fight moves one member at a time and would show as a drift
    // from 3 and 3.
    for (int pass = 0; pass < 5; ++pass) npc->DistanceCheck();
    EXPECT_EQ(a->TeamCount(), 3);
    EXPECT_EQ(b->TeamCount(), 3);
    EXPECT_EQ(npc->teamLeaders.size(), 2u);
}

// The sizes go from 10 and 3 to 11 and 2, 12 and 1, then 13 and 0. Only a team with no members
// left loses its leader, hence the fourth pass.
TEST_F(Fight, TenAgainstThreeTakesTheNewestMemberEachPassAndEliminatesOnTheFourth) {
    Team* a = Leader("Ten", false, {0.0f, 0.0f, 0.0f});
    Team* b = Leader("Three", true, {1.0f, 0.0f, 0.0f});
    // A third leader far away, with its spread set to 0, stays out of the fight and keeps the
    // elimination from ending the match.
    Team* far = Leader("Far", true, {100.0f, 0.0f, 0.0f});
    Build();
    SetSpread(far, 0.0f);
    Touching(a, 10, b, 3);
    std::vector<std::string> notices;
    screens->onKillNotice = [&](const std::string& killer, const std::string& victim) {
        notices.push_back(killer + ">" + victim);
    };
    for (int pass = 1; pass <= 3; ++pass) {
        // Read before the pass, because the pass moves this member to the end of the other team.
        NPCComponent* newest = b->team.back().Get();
        npc->DistanceCheck();
        EXPECT_EQ(a->TeamCount(), 10 + pass);
        EXPECT_EQ(b->TeamCount(), 3 - pass);
        EXPECT_EQ(a->team.back().Get(), newest) << "pass " << pass;
    }
    eng::Ref<Team> victim(b);
    npc->DistanceCheck();
    EXPECT_FALSE(victim) << "the empty team's leader is destroyed";
    ASSERT_EQ(npc->teamLeaders.size(), 2u);
    EXPECT_EQ(npc->teamLeaders[0].Get(), a);
    EXPECT_EQ(npc->teamLeaders[1].Get(), far);
    // Three leaders and 13 members were registered. Conversions add no entries, and the eliminated
    // leader's entry stays although its object is gone.
    EXPECT_EQ(npc->Npcs().size(), 3u + 13u) << "the eliminated leader keeps an empty entry";
    // Taking members raises no notice; the single one comes from the elimination.
    EXPECT_EQ(notices, std::vector<std::string>{"Ten>Three"});
    EXPECT_EQ(stats->curGameState, enGameState::GAME) << "another bot is left";
}

TEST_F(Fight, BotsLeaveAnInvincibleBotAloneButThePlayerTakesItApart) {
    Team* bigBot = Leader("BigBot", true, {0.0f, 0.0f, 0.0f});
    Team* shielded = Leader("Shielded", true, {1.0f, 0.0f, 0.0f});
    Build();
    Touching(bigBot, 20, shielded, 3);
    // With 3 members the team is below the 16 at which a bot loses its shield, so the following
    // passes really test it.
    ASSERT_TRUE(shielded->invincible);
    for (int pass = 0; pass < 5; ++pass) npc->DistanceCheck();
    EXPECT_EQ(shielded->TeamCount(), 3);
    EXPECT_EQ(bigBot->TeamCount(), 20);

    Team* player = Leader("You", false, {0.5f, 0.0f, 0.0f});  // joins after the scene: registered by hand
    npc->RegisterLeader(player);
    // A leader added after Build needs both steps: the register entry and a place in teamLeaders,
    // the list of teams in play.
    npc->teamLeaders.emplace_back(player);
    Grow(player, 20);
    SetSpread(player, 2.0f);
    npc->CenterChecK();
    // Three passes take the three members one by one, and the pass further down removes the leader
    // left alone.
    for (int pass = 0; pass < 3; ++pass) npc->DistanceCheck();
    EXPECT_EQ(shielded->TeamCount(), 0);
    eng::Ref<Team> gone(shielded);
    npc->DistanceCheck();
    EXPECT_FALSE(gone);
}

TEST_F(Fight, RunnerUpRecordsFillThirdThenSecondAndTheLastEliminationWins) {
    Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
    Team* second = Leader("Second", true, {1.0f, 0.0f, 0.0f});
    Team* third = Leader("Third", true, {0.0f, 0.0f, 1.0f});
    Build();
    second->teamColor = {1, 0, 0, 1};
    third->teamColor = {0, 0, 1, 1};
    second->invincible = third->invincible = false;
    Grow(player, 5);
    for (Team* t : {player, second, third}) SetSpread(t, 2.0f);
    npc->CenterChecK();
    Play();
    // Calling the rule directly fixes the order of elimination. Both bots have no members, so each
    // call removes a leader: with three left the record goes to index 1, with two left to index 0.
    npc->RedistributionNpc(player, third);
    EXPECT_EQ(manager->saveLeaders[1].saveName, "Third");
    EXPECT_EQ(manager->saveLeaders[1].saveColor, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(stats->curGameState, enGameState::GAME);
    npc->RedistributionNpc(player, second);
    EXPECT_EQ(manager->saveLeaders[0].saveName, "Second");
    EXPECT_EQ(manager->saveLeaders[0].saveColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(stats->curGameState, enGameState::WIN) << "only the player is left";
}

TEST_F(Fight, ABotCannotEliminateAnInvincibleTeamNorCanALeaderWithoutAccess) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Team* shielded = Leader("Shielded", true, {1.0f, 0.0f, 0.0f});
    Team* player = Leader("You", false, {0.0f, 0.0f, 1.0f});
    Build();
    Play();
    npc->RedistributionNpc(bot, shielded);
    // The player may attack an invincible team, so the missing access is what has to stop this
    // second call.
    player->accessForInviteMember = false;
    npc->RedistributionNpc(player, shielded);
    EXPECT_EQ(npc->teamLeaders.size(), 3u);
}

// The player's leader, alone, eliminated while the game runs at a quarter of real speed: the
// defeat comes 0.6 s of real time later (0.4 s after a car), and the state stays GAME meanwhile.
class PlayerDeath : public CrowdFixture {
protected:
    // Real seconds from now until the state leaves GAME, stepping 1/60 s frames.
    float SecondsUntilGameOver() {
        // At quarter speed, 0.6 s of scaled time would last 2.4 real seconds, so a delay counted
        // in scaled time cannot pass for a real one.
        world->TimeState().timeScale = 0.25f;
        float elapsed = 0.0f;
        // The two-second cap ends the loop if the defeat never comes; the check after it then
        // reports the state that was reached.
        while (stats->curGameState == enGameState::GAME && elapsed < 2.0f) {
            Frames();
            elapsed += FRAME;
        }
        EXPECT_EQ(stats->curGameState, enGameState::GAME_OVER);
        return elapsed;
    }
};

TEST_F(PlayerDeath, EliminatedByACrowdTheGameIsOverSixTenthsOfARealSecondLater) {
    Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
    Team* bot = Leader("Bot", true, {1.0f, 0.0f, 0.0f});
    Leader("Other", true, {50.0f, 0.0f, 0.0f});
    Build();
    Grow(bot, 2);
    SetSpread(player, 2.0f);
    SetSpread(bot, 2.0f);
    npc->CenterChecK();
    Play();
    eng::Ref<Team> victim(player);
    npc->DistanceCheck();
    EXPECT_FALSE(victim);
    // The bot that made the kill is kept as playerKilled.
    EXPECT_EQ(manager->playerKilled.Get(), bot);
    // The wait is seen only in whole frames, so one and a half frames, 0.025 s at 60 per second,
    // are allowed either way.
    EXPECT_NEAR(SecondsUntilGameOver(), 0.6f, 1.5f * FRAME);
}

TEST_F(PlayerDeath, ACarHitOnTheLonePlayerEndsTheGameFourTenthsOfARealSecondLater) {
    Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
    Leader("Bot", true, {50.0f, 0.0f, 0.0f});
    Build();
    Play();
    std::vector<std::string> notices;
    screens->onKillNotice = [&](const std::string& killer, const std::string& victim) {
        notices.push_back(killer + ">" + victim);
    };
    npc->DeleteNpc(&player->Object());
    EXPECT_EQ(notices, std::vector<std::string>{"Car>You"});
    // One bot remains, yet this is no win: the state must still be GAME here for the measured wait
    // to be near 0.4 s.
    EXPECT_EQ(npc->teamLeaders.size(), 1u);
    EXPECT_NEAR(SecondsUntilGameOver(), 0.4f, 1.5f * FRAME);
}

using Removal = CrowdFixture;

TEST_F(Removal, ACarHitOnALeaderWithMembersKillsOneOfThemInItsPlace) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    Play();
    Grow(bot, 3);
    // Each member gets its own x, so the leader's position afterwards tells which of them was the
    // victim.
    bot->team[0]->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    bot->team[1]->GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    bot->team[2]->GetTransform().SetPosition({7.0f, 0.0f, 0.0f});
    const std::size_t registered = npc->Npcs().size();
    npc->DeleteNpc(&bot->Object());
    EXPECT_EQ(bot->TeamCount(), 2);
    EXPECT_EQ(npc->Npcs().size(), registered - 1);
    // The leader was registered first and the survivors follow in joining order, so the comparison
    // checks both content and order.
    std::vector<const eng::SceneObject*> left, expected{&bot->Object()};
    for (const auto& entry : npc->Npcs()) left.push_back(entry.object.Get());
    for (auto& member : bot->team) expected.push_back(&member->Object());
    EXPECT_EQ(left, expected) << "the victim's entry alone goes; the rest keep their order";
    // The rule does not promise which member dies, so any of the three places is accepted,
    // provided no survivor still stands there.
    const float x = bot->GetTransform().Position().x;
    EXPECT_TRUE(x == 5.0f || x == 6.0f || x == 7.0f) << "the leader stands where the victim stood";
    for (auto& member : bot->team) EXPECT_NE(member->GetTransform().Position().x, x);
    EXPECT_EQ(npc->teamLeaders.size(), 1u);
}

// Kills in any order, with earlier kills already swept out of the register (so its serials have
// gaps), each take exactly the victim's entry and keep the rest in order.
TEST_F(Removal, KilledPeopleLeaveTheRegisterWhereverTheyStandInIt) {
    Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    Play();
    std::vector<eng::SceneObject*> people;
    for (int i = 0; i < 300; ++i) people.push_back(&Neutral({static_cast<float>(i % 20), 0.0f, 0.0f})->Object());
    // A fixed seed gives the same kill order on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::shuffle(people.begin(), people.end(), random);
    // Taken from the register itself, so it holds the leader and the people in registration order,
    // not in the shuffled order of the kills.
    std::vector<const eng::SceneObject*> expected;
    for (const auto& entry : npc->Npcs()) expected.push_back(entry.object.Get());
    for (std::size_t k = 0; k < people.size(); ++k) {
        npc->DeleteNpc(people[k]);
        // Only the pointer's value is compared here; the object it pointed to has already been
        // deleted.
        std::erase(expected, people[k]);
        if (k % 7 != 0) continue;  // the register is read (and swept) now and then, as the rules do
        std::vector<const eng::SceneObject*> left;
        for (const auto& entry : npc->Npcs()) left.push_back(entry.object.Get());
        ASSERT_EQ(left, expected) << "after kill " << k;
    }
    // Within the loop the register is last read at k = 294, so this check alone covers the final
    // five kills.
    ASSERT_EQ(npc->Npcs().size(), 1u) << "the leader's entry alone is left";
}

TEST_F(Removal, ACarKillingTheLastBotWinsAndAnObjectOfNeitherKindIsStillDestroyed) {
    Leader("You", false, {0.0f, 0.0f, 0.0f});
    Team* bot = Leader("Bot", true, {9.0f, 0.0f, 0.0f});
    Build();
    Play();
    // The stray object is neither a leader nor a person, and DeleteNpc must still destroy it,
    // which the reference shows at once without a frame in between.
    eng::SceneObject* stray = world->CreateObject("Stray");
    eng::Ref<eng::SceneObject> strayRef(stray);
    npc->DeleteNpc(stray);
    EXPECT_FALSE(strayRef);
    NPCComponent* neutral = Neutral({3.0f, 0.0f, 3.0f});
    npc->DeleteNpc(&neutral->Object());
    EXPECT_TRUE(npc->neutralOnScene.empty());
    // Two leaders are left when the car hits, so the bot is recorded at index 0, and its removal
    // leaves the player alone.
    npc->DeleteNpc(&bot->Object());
    EXPECT_EQ(manager->saveLeaders[0].saveName, "Bot");
    EXPECT_EQ(stats->curGameState, enGameState::WIN);
}

}  // namespace

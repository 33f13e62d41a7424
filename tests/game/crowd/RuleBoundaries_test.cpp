/*
 * Checks the crowd rules right at their limits: how near a person must be to join, how near crowds
 * must be to fight, and when a win, a kill notice or a runner-up record is due. The tests place
 * leaders, call Build, set up the match, then drive npc directly through DistanceCheck,
 * RedistributionNpc or DeleteNpc and read the outcome from the teams, manager and stats.
 * CenterChecK has to come between a change of spread and DistanceCheck, because the pass works
 * from the spreads gathered there. Where cases need fresh leaders, the fixture is rebuilt for each
 * one.
 */
#include <string>
#include <vector>

#include "CrowdFixture.h"

using namespace game;

namespace {

using RuleBoundaries = CrowdFixture;

// A person joins while strictly closer to the centre than the reach (4) plus the spread less one,
// and only while a match runs.
TEST_F(RuleBoundaries, CaptureNeedsStrictlyLessThanTheReachAndARunningMatch) {
    // The limit is 4 + spread - 1: spread 1 gives 4 and spread 2 gives 5, so distances of exactly
    // 4 and 5 stay outside while 3.99 joins. The last three cases lie well inside the limit, so
    // only the state can keep the person out.
    const struct {
        float spread;
        float distance;
        enGameState state;
        bool joins;
    } cases[] = {
        {1.0f, 4.0f, enGameState::GAME, false},     {2.0f, 5.0f, enGameState::GAME, false},
        {1.0f, 3.99f, enGameState::GAME, true},     {1.0f, 1.0f, enGameState::MENU, false},
        {1.0f, 1.0f, enGameState::TIME_OUT, false}, {1.0f, 1.0f, enGameState::WIN, false},
    };
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE("spread " + std::to_string(c.spread) + ", distance " + std::to_string(c.distance) + ", state " +
                     std::to_string(static_cast<int>(c.state)));
        SetSpread(bot, c.spread);
        npc->CenterChecK();
        stats->curGameState = c.state;
        NPCComponent* person = Neutral(bot->centerOfSphere + glm::vec3(0.0f, 0.0f, c.distance));
        npc->DistanceCheck();
        EXPECT_EQ(person->teamLeader() == bot, c.joins);
        // Taking the person away, joined or not, leaves the next case with a single candidate and
        // an empty team.
        npc->DeleteNpc(&person->Object());
    }
}

// Two crowds fight only while their circles overlap: the leaders closer than the two spreads.
TEST_F(RuleBoundaries, CrowdsThatOnlyTouchDoNotFight) {
    // Both spreads are 2, so the limit is 2 + 2 = 4. At 4.0 nothing moves; at 3.9 one pass moves
    // one member, taking the big crowd from 3 to 4.
    const struct {
        float apart;
        int taken;
    } cases[] = {{4.0f, 0}, {3.9f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("leaders " + std::to_string(c.apart) + " apart");
        // The framework runs SetUp before the body and TearDown after it, so tearing down first
        // keeps the calls paired. Leader pointers from the previous round must not be used past
        // this point.
        TearDown();
        SetUp();
        Team* big = Leader("Big", false, {0.0f, 0.0f, 0.0f});
        Team* small = Leader("Small", true, {c.apart, 0.0f, 0.0f});
        Build();
        // The sizes must differ, as equal crowds do not fight, and the bigger crowd is the
        // player's because a bot would spare an invincible bot.
        Grow(big, 3);
        Grow(small, 1);
        SetSpread(big, 2.0f);
        SetSpread(small, 2.0f);
        npc->CenterChecK();
        Play();
        npc->DistanceCheck();
        EXPECT_EQ(big->TeamCount(), 3 + c.taken);
    }
}

TEST_F(RuleBoundaries, TheWinIsRaisedOnceAndNeverInASoloMatch) {
    Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
    Team* bot = Leader("Bot", true, {1.0f, 0.0f, 0.0f});
    Build();
    int wins = 0;
    manager->playerWin().AddListener([&] { ++wins; });
    Grow(player, 2);
    Play();
    // The bot has no members, so this call removes its leader at once and leaves the player alone,
    // which is the win.
    npc->RedistributionNpc(player, bot);
    EXPECT_EQ(wins, 1);
    ASSERT_EQ(stats->curGameState, enGameState::WIN);
    npc->DeleteNpc(&Neutral({5.0f, 0.0f, 5.0f})->Object());  // a car after the win
    EXPECT_EQ(wins, 1) << "the match is won already";

    // With the state back in GAME, the finished match no longer holds back a second win, so the
    // solo type alone has to.
    stats->curGameState = enGameState::GAME;
    stats->currentGameType = enGameType::SOLO;
    npc->DeleteNpc(&Neutral({5.0f, 0.0f, 5.0f})->Object());
    npc->DeleteNpc(&player->team.back()->Object());
    EXPECT_EQ(wins, 1) << "alone in a solo match is no win";
}

// A car that kills a lone leader is announced in a classic match, and in a solo match only when
// the victim is the player's leader.
TEST_F(RuleBoundaries, CarKillNoticesFollowTheMatchType) {
    const struct {
        enGameType type;
        bool player;
        const char* notice;
    } cases[] = {{enGameType::CLASSIC, false, "Car>Bot"},
                 {enGameType::CLASSIC, true, "Car>You"},
                 {enGameType::SOLO, true, "Car>You"},
                 {enGameType::SOLO, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.player ? "player" : "bot") + (c.type == enGameType::SOLO ? ", solo" : ", classic"));
        TearDown();
        SetUp();
        Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
        Team* bot = Leader("Bot", true, {9.0f, 0.0f, 0.0f});
        Build();
        Play(c.type);
        // All notices run together in one string, so a repeated notice fails the comparison just
        // as a wrong one does.
        std::string notices;
        screens->onKillNotice = [&](const std::string& killer, const std::string& victim) {
            notices += killer + ">" + victim;
        };
        npc->DeleteNpc(&(c.player ? player : bot)->Object());
        EXPECT_EQ(notices, c.notice);
    }
}

TEST_F(RuleBoundaries, ABotThatEliminatesALeaderDropsItsTarget) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Team* victim = Leader("Victim", true, {1.0f, 0.0f, 0.0f});
    Leader("You", false, {50.0f, 0.0f, 0.0f});
    Build();
    Play();
    // A bot cannot eliminate an invincible team, so the shield has to come off first.
    victim->invincible = false;
    NPCComponent* chased = Neutral({20.0f, 0.0f, 0.0f});
    // The target is a living person who plays no part in the elimination, so the reference can
    // only turn empty by being dropped, not because its object was destroyed.
    bot->npcTarget = &chased->Object();
    npc->RedistributionNpc(bot, victim);
    ASSERT_EQ(npc->teamLeaders.size(), 2u);
    EXPECT_FALSE(bot->npcTarget);
}

// The runner-up records are for bots: the player's leader, eliminated by a crowd or a car with
// three or two leaders left, leaves them as they were.
TEST_F(RuleBoundaries, ThePlayersLeaderIsNeverRecordedAsARunnerUp) {
    const struct {
        const char* name;
        int leaders;
        bool byCar;
    } cases[] = {
        {"by a crowd, three left", 3, false}, {"by a car, three left", 3, true}, {"by a car, two left", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
        Team* bot = Leader("Bot", true, {1.0f, 0.0f, 0.0f});
        if (c.leaders == 3) Leader("Other", true, {50.0f, 0.0f, 0.0f});
        Build();
        Play();
        // Both records are marked because the number of leaders picks the slot: an elimination
        // with three left writes index 1, one with two left writes index 0.
        for (auto& record : manager->saveLeaders) record.saveName = "kept";
        if (c.byCar)
            npc->DeleteNpc(&player->Object());
        else
            npc->RedistributionNpc(bot, player);
        // Confirms that the leader really went; otherwise untouched records would prove nothing.
        ASSERT_EQ(npc->teamLeaders.size(), static_cast<std::size_t>(c.leaders - 1));
        EXPECT_EQ(manager->saveLeaders[0].saveName, "kept");
        EXPECT_EQ(manager->saveLeaders[1].saveName, "kept");
    }
}

}  // namespace

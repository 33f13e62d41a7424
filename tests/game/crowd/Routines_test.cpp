#include <functional>
#include <string>
#include <vector>

#include "CrowdFixture.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshService.h"

using namespace game;

namespace {

// The three periodic routines of the population manager, seen from outside: each leaves a mark
// when its work runs (a new person, a capture, a new spread), and the test steps short frames and
// notes the scaled time of every mark.
class Routines : public CrowdFixture {
protected:
    static constexpr float FRAME = 0.005f;  // short frames: a period a tenth off shows

    // A scene with ground to spawn on and one bot standing still at the origin (its centre stays put).
    void Scene() {
        eng::NavBuildInput ground;
        ground.AddGroundRect(-20.0f, -20.0f, 20.0f, 20.0f);
        ASSERT_TRUE(eng::NavMeshService::Of(*world).Build(ground).ok);
        bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
        Build();
        world->Step(FRAME);  // scene start: the routines begin their first wait
    }

    // Marks of each routine. Spawn: the target is always one above the neutral count, so each run
    // makes one person. Rules: a neutral person always stands on the bot's centre, so each run
    // captures one. Spread: the bot's centre moves every frame, so each run measures a new value.
    struct Marks {
        std::function<void()> before;
        std::function<bool()> ran;
    };
    Marks SpawnMarks() {
        auto count = std::make_shared<std::size_t>(npc->neutralOnScene.size());
        return {[this, count] {
                    *count = npc->neutralOnScene.size();
                    npc->maxNeutralOnScene = static_cast<int>(*count) + 1;
                },
                [this, count] { return npc->neutralOnScene.size() > *count; }};
    }
    Marks RulesMarks() {
        auto count = std::make_shared<int>(0);
        return {[this, count] {
                    *count = bot->TeamCount();
                    if (npc->neutralOnScene.empty()) Neutral(bot->centerOfSphere);
                },
                [this, count] { return bot->TeamCount() > *count; }};
    }
    Marks SpreadMarks() {
        auto step = std::make_shared<float>(0.0f);
        return {[this, step] {
                    *step += 1.0f;
                    bot->centerOfSphere = glm::vec3(*step, 0.0f, 0.0f);
                },
                [this, step] { return npc->Spread(0) == *step; }};
    }

    // Steps `seconds` of scaled time; the scaled times at which the marks came.
    std::vector<float> Watch(const Marks& marks, float seconds) {
        std::vector<float> at;
        const double end = world->TimeState().time + seconds;
        while (world->TimeState().time < end) {
            marks.before();
            world->Step(FRAME);
            if (marks.ran()) at.push_back(static_cast<float>(world->TimeState().time));
        }
        return at;
    }

    Team* bot = nullptr;
};

TEST_F(Routines, EachRepeatsAtItsPeriodInScaledTime) {
    struct Case {
        const char* name;
        std::function<Marks()> marks;
        float period;
        bool inMatch;  // the rules capture only in a match
    };
    const Case cases[] = {
        {"spawn", [this] { return SpawnMarks(); }, 0.6f, false},
        {"rules", [this] { return RulesMarks(); }, 0.1f, true},
        {"spread", [this] { return SpreadMarks(); }, 0.4f, false},
    };
    for (const Case& c : cases) {
        for (float scale : {1.0f, 0.5f}) {
            SCOPED_TRACE(std::string(c.name) + " at time scale " + std::to_string(scale));
            TearDown();
            SetUp();
            Scene();
            if (c.inMatch) Play();
            world->TimeState().timeScale = scale;
            const std::vector<float> at = Watch(c.marks(), 3.0f);
            ASSERT_GE(at.size(), 4u);
            // A wait ends on the first frame at or past its length, and the next starts there.
            EXPECT_GE(at[0], FRAME + c.period - 1e-3f) << "the first run comes one period after the scene start";
            EXPECT_LE(at[0], FRAME + c.period + 2.0f * FRAME + 1e-3f);
            for (std::size_t i = 1; i < at.size(); ++i) {
                EXPECT_GE(at[i] - at[i - 1], c.period - 1e-3f) << "run " << i;
                EXPECT_LE(at[i] - at[i - 1], c.period + FRAME * scale + 1e-3f) << "run " << i;
            }
        }
    }
}

// A lost or won match ends the routines; a timed-out one, or the menu, does not. The state is
// changed while each routine waits, and the work of that wait still runs: exactly once more.
TEST_F(Routines, EndAfterOneLastRunOnceTheMatchIsLostOrWonAndGoOnAfterATimeOut) {
    struct Case {
        enGameState state;
        bool ends;
    };
    const Case cases[] = {{enGameState::GAME_OVER, true},
                          {enGameState::WIN, true},
                          {enGameState::TIME_OUT, false},
                          {enGameState::MENU, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(static_cast<int>(c.state)));
        TearDown();
        SetUp();
        Scene();
        const Marks spawn = SpawnMarks(), spread = SpreadMarks();
        const Marks both{[&] {
                             spawn.before();
                             spread.before();
                         },
                         [] { return false; }};
        Watch(both, 1.0f);
        stats->curGameState = c.state;
        int spawns = 0, spreads = 0;
        const double end = world->TimeState().time + 3.0f;
        while (world->TimeState().time < end) {
            both.before();
            world->Step(FRAME);
            spawns += spawn.ran();
            spreads += spread.ran();
        }
        if (c.ends) {
            EXPECT_EQ(spawns, 1);
            EXPECT_EQ(spreads, 1);
        } else {
            EXPECT_GE(spawns, 4);
            EXPECT_GE(spreads, 7);
        }
    }
}

// Within one rules run the captures come before the bots judge their targets: a bot whose
// target is taken by a crowd at least as big as its own drops it in that same run.
TEST_F(Routines, ABotDropsATargetCapturedByABiggerCrowdInTheSameRun) {
    Scene();
    Team* player = Leader("You", false, {-60.0f, 0.0f, 0.0f});
    npc->RegisterLeader(player);
    npc->teamLeaders.emplace_back(player);
    player->centerOfSphere = player->GetTransform().Position();
    bot->GetTransform().SetPosition({60.0f, 0.0f, 0.0f});
    bot->centerOfSphere = bot->GetTransform().Position();
    Grow(bot, 4);
    Grow(player, 5);
    Play();
    NPCComponent* target = Neutral(player->centerOfSphere);
    bot->npcTarget = &target->Object();
    while (!target->teamLeader()) {
        ASSERT_LT(world->TimeState().time, 5.0f) << "no rules run captured the target";
        world->Step(FRAME);
    }
    EXPECT_EQ(target->teamLeader(), player);
    EXPECT_FALSE(bot->npcTarget) << "dropped in the run that captured it";
}

}  // namespace

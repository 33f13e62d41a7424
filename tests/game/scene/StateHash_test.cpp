/*
 * Tests the digest of a match's simulated state: one seed repeats its sequence of digests, taking
 * digests disturbs nothing, and a change to any listed part of the state moves the digest.
 * SeededMatch builds a world, starts a classic match in it without the screens and steps it in
 * whole seconds. The random generator is shared by the process and reseeded by each SeededMatch,
 * so two matches must run one after the other, never interleaved.
 */
#include "game/scene/StateHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/World.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/scene/MatchScene.h"
#include "game/vehicles/Vehil.h"
#include "tests/support/FreshStore.h"

namespace {

// A classic match on the default city, seeded, started the way the screens start one.
class SeededMatch {
public:
    // The order matters. Seeding comes first, so that loading and spawning draw from a known
    // sequence; the thirty frames let the scene start before its singletons are used; and the game
    // type is set before the start event, whose listeners may read it.
    explicit SeededMatch(uint64_t seed) {
        eng::Random::InitState(seed);
        eng::Result<game::SceneData> loaded = game::LoadSceneData(THRONG_DATA_DIR "/city.json");
        // ASSERT macros cannot be used in a constructor, so the failure is recorded here and the
        // next line leaves with an empty world.
        EXPECT_TRUE(loaded) << loaded.ErrorMessage();
        if (!loaded) return;
        game::RegisterMatchScene(world, *loaded);
        world.LoadScene(game::MATCH_SCENE);
        world.RunFrames(30);
        game::GameStatManager::Instance()->currentGameType = game::enGameType::CLASSIC;
        game::DataContainer::Instance()->SetNPCSkin();
        game::GameEventManager::Instance()->startGame().Invoke();
        if (auto* npcs = Npcs()) npcs->LeadersSpawn();
    }

    game::NPCManager* Npcs() { return world.FindFirstOfType<game::NPCManager>(); }
    // The digest after each of SECONDS simulated seconds.
    std::vector<uint64_t> Seconds(int seconds) {
        std::vector<uint64_t> digests;
        for (int s = 0; s < seconds; ++s) {
            // Sixty frames count as one second, so Seconds(6) runs 360 frames and returns six
            // digests.
            world.RunFrames(60);
            digests.push_back(game::HashSimulationState(world));
        }
        return digests;
    }

    eng::World world;
};

class StateHash : public ::testing::Test {
protected:
    // A member, so it is open before the test body builds a world and closes after the last one is
    // gone.
    testsupport::FreshStore store{testsupport::CurrentTestName()};
};

TEST_F(StateHash, OneSeedGivesOneSequenceOfDigestsAndAnotherSeedAnother) {
    ASSERT_TRUE(store.Opened());
    // Each match below is a temporary that dies with its statement, so its world is gone before
    // the next constructor reseeds the generator.
    std::vector<uint64_t> first, second, otherSeed;
    { first = SeededMatch(11).Seconds(6); }
    { second = SeededMatch(11).Seconds(6); }
    { otherSeed = SeededMatch(12).Seconds(6); }
    EXPECT_EQ(first, second);
    // Only the last digests are compared: the two seeds must have parted by the sixth second, not
    // from the first.
    EXPECT_NE(first.back(), otherSeed.back());
}

// A trace must not change what it watches: hashing every frame leaves the match, and the random
// sequence, as they are without it.
TEST_F(StateHash, HashingEveryFrameChangesNothing) {
    ASSERT_TRUE(store.Opened());
    uint64_t watched = 0, unwatched = 0;
    uint32_t watchedNext = 0, unwatchedNext = 0;
    {
        SeededMatch match(21);
        for (int f = 0; f < 240; ++f) {
            match.world.RunFrames(1);
            (void)game::HashSimulationState(match.world);
        }
        watched = game::HashSimulationState(match.world);
        // Drawn after the digest, because a draw moves the generator and with it the digest. If
        // hashing had used up a number, this value would differ from the unwatched run's.
        watchedNext = eng::Random::Shared().Next();
    }
    {
        SeededMatch match(21);
        match.world.RunFrames(240);
        unwatched = game::HashSimulationState(match.world);
        unwatchedNext = eng::Random::Shared().Next();
    }
    EXPECT_EQ(watched, unwatched);
    EXPECT_EQ(watchedNext, unwatchedNext);
}

// Each kind of state the digest covers moves it, down to one rounding step of one person's place.
TEST_F(StateHash, EveryPartOfTheStateMovesTheDigest) {
    ASSERT_TRUE(store.Opened());
    SeededMatch match(31);
    match.world.RunFrames(120);
    game::NPCManager& npcs = *match.Npcs();
    auto shift = [](eng::Transform& t, const glm::vec3& by) { t.SetPosition(t.Position() + by); };
    // Skips entries without a person. It returns a reference and so has no null to give; an empty
    // match throws, which gtest reports as a failure.
    auto firstPerson = [&]() -> game::NPCComponent& {
        for (const auto& entry : npcs.Npcs())
            if (entry.person) return *entry.person;
        throw std::logic_error("no person in the match");
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a person moved by one rounding step",
         [&] {
             eng::Transform& t = firstPerson().GetTransform();
             glm::vec3 p = t.Position();
             // Gives the next larger float, a step of about 0.00000012 when x is 1, so a digest
             // that rounded positions would miss it.
             p.x = std::nextafter(p.x, p.x + 1.0f);
             t.SetPosition(p);
         }},
        {"a person's wander target", [&] { firstPerson().SetTarget(firstPerson().target() + glm::vec3(1.0f)); }},
        {"a team's name", [&] { npcs.teamLeaders.front()->nick += "x"; }},
        {"a leader's place",
         [&] {
             shift(npcs.teamLeaders.back()->GetTransform(), {0.0f, 0.0f, 0.5f});
         }},
        {"the state machine", [&] { game::GameStatManager::Instance()->curGameState = game::enGameState::TIME_OUT; }},
        {"the match clock", [&] { game::GameManager::Instance()->timerSeconds -= 1.0f; }},
        {"a car's place",
         [&] {
             // The city must hold at least one car, since the result is used unchecked.
             shift(match.world.FindFirstOfType<game::Vehil>()->GetTransform(), {0.25f, 0.0f, 0.0f});
         }},
        {"one draw of the random generator", [] { (void)eng::Random::Value(); }},
    };
    for (const auto& c : cases) {
        // The changes pile up on one match, so the digest is taken anew before each. No frame runs
        // in between, which leaves the change as the only possible cause of a difference.
        const uint64_t before = game::HashSimulationState(match.world);
        c.change();
        EXPECT_NE(game::HashSimulationState(match.world), before) << c.what;
    }
}

}  // namespace

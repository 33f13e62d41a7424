#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/scene/MatchScene.h"
#include "tests/support/FreshStore.h"

namespace {

// A classic match on the default city, started the way the screens start one, played headless
// for a while: the scene's pieces must work together, not only exist.
TEST(MatchOnTheDefaultCity, CrowdsGrowAndLeadersStartOnTheSpawnDiagonal) {
    testsupport::FreshStore store("scene-play");
    ASSERT_TRUE(store.Opened());
    {
        eng::Result<game::SceneData> loaded = game::LoadSceneData(THRONG_DATA_DIR "/city.json");
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        const game::SceneData data = *loaded;
        eng::World world;
        game::RegisterMatchScene(world, data);
        world.LoadScene(game::MATCH_SCENE);
        world.RunFrames(30);

        game::GameStatManager::Instance()->currentGameType = game::enGameType::CLASSIC;
        game::DataContainer::Instance()->SetNPCSkin();
        game::GameEventManager::Instance()->startGame().Invoke();
        auto* manager = world.FindFirstOfType<game::NPCManager>();
        ASSERT_NE(manager, nullptr);
        manager->LeadersSpawn();
        EXPECT_EQ(game::GameStatManager::Instance()->curGameState, game::enGameState::GAME);

        // The last leader stands on a spawn point, each earlier one a unit further in x and z.
        const glm::vec3 last = manager->teamLeaders.back()->GetTransform().Position();
        bool onSpawnPoint = false;
        for (const glm::vec3& p : data.leadersSpawnPoints)
            onSpawnPoint = onSpawnPoint || (std::abs(p.x - last.x) < 1e-3f && std::abs(p.z - last.z) < 1e-3f);
        EXPECT_TRUE(onSpawnPoint);

        world.RunFrames(60 * 12);
        int members = 0;
        for (const game::Team* team : world.FindAllOfType<game::Team>()) members += team->TeamCount();
        EXPECT_GT(members, 0) << "no crowd took anyone in twelve seconds";
    }
}

}  // namespace

/*
 * These tests cover how a match is populated and dressed: neutral people are topped up on the
 * navigation mesh, teams receive colours, names and skins from limited pools, and leaders are put
 * in place for the start. Most call one step of the manager directly and then inspect the leaders,
 * the neutral list and the register of everyone. Order matters throughout: leaders are made before
 * Build registers them, and the navigation mesh must exist before the first frame, when the
 * manager takes its tiles.
 */
#include <set>
#include <string>

#include "CrowdFixture.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshService.h"
#include "game/core/DataContainer.h"
#include "game/crowd/BotDressing.h"

using namespace game;

namespace {

using Spawning = CrowdFixture;

TEST_F(Spawning, TopsUpToTheTargetAtMeshNodesOtherThanATilesLast) {
    eng::NavBuildInput ground;
    ground.AddGroundRect(-20.0f, -20.0f, 20.0f, 20.0f);
    ASSERT_TRUE(eng::NavMeshService::Of(*world).Build(ground).ok);
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    npc->maxNeutralOnScene = 40;
    Frames();  // scene start: the manager takes the graph's tiles
    npc->SpawnNeutral();
    ASSERT_EQ(npc->neutralOnScene.size(), 40u);
    std::set<std::tuple<int, int, int>> allowed;
    // The last node of each tile is left out, except that a tile with a single node keeps it. With
    // four nodes n runs over 0, 1 and 2; with one node the second half of the condition admits n =
    // 0 and then stops.
    for (const eng::NavTile& tile : eng::NavMeshService::Of(*world).Mesh().Tiles())
        for (std::size_t n = 0; n + 1 < tile.nodes.size() || (tile.nodes.size() == 1 && n == 0); ++n)
            allowed.insert({tile.nodes[n].position.x, tile.nodes[n].position.y, tile.nodes[n].position.z});
    for (auto& person : npc->neutralOnScene) {
        // Node positions are integers, so the person's position is converted to the same units and
        // can be looked up exactly.
        const eng::Int3 at = eng::Int3::FromWorld(person->GetTransform().Position());
        EXPECT_TRUE(allowed.count({at.x, at.y, at.z})) << "made at a node, never a tile's last";
        EXPECT_EQ(person->GetTransform().Parent(), npcManagerObject->transform.Find("NpcParent"));
    }
    npc->SpawnNeutral();
    EXPECT_EQ(npc->neutralOnScene.size(), 40u) << "nothing is missing";
    Play();
    Grow(bot, 0);
    // Joining a team takes the person off the neutral list, so the front is somebody new each time
    // and 37 are left.
    for (int i = 0; i < 3; ++i) bot->AddMember(&npc->neutralOnScene.front()->Object());
    npc->SpawnNeutral();
    EXPECT_EQ(npc->neutralOnScene.size(), 40u) << "exactly the three captured are replaced";
    // One leader, 40 neutral people and the three captured ones, who stay in the register.
    EXPECT_EQ(npc->Npcs().size(), 1u + 43u);
}

TEST_F(Spawning, WithoutANavigationMeshNobodySpawnsAndNothingHangs) {
    Build();
    npc->maxNeutralOnScene = 10;
    Frames();
    // With no tiles there is no node to stand on, so the call has to give up although ten people
    // are missing.
    npc->SpawnNeutral();
    EXPECT_TRUE(npc->neutralOnScene.empty());
}

using Dressing = CrowdFixture;

TEST_F(Dressing, TeamsTakeDistinctColoursThenBlackLabelsWhenThePoolRunsDry) {
    Team* a = Leader("A", true, {0.0f, 0.0f, 0.0f});
    Team* b = Leader("B", true, {5.0f, 0.0f, 0.0f});
    Team* c = Leader("C", false, {9.0f, 0.0f, 0.0f});
    Build();
    // A team that takes a colour removes it from the pool, so two colours serve A and B, and C
    // finds the pool empty.
    manager->teamColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    c->teamColor = {0.5f, 0.5f, 0.5f, 1};
    npc->SetTeamColors();
    EXPECT_NE(a->teamColor, b->teamColor);
    EXPECT_EQ(a->CountText()->colour, a->teamColor);
    EXPECT_TRUE(manager->teamColors.empty());
    EXPECT_EQ(c->CountText()->colour, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(c->teamColor, glm::vec4(0.5f, 0.5f, 0.5f, 1)) << "an empty pool leaves the team's colour";
}

TEST_F(Dressing, BotsTakeDistinctNamesAndKeepTheirOwnWhenTheListRunsOut) {
    std::vector<Team*> bots;
    for (int i = 0; i < 7; ++i) bots.push_back(Leader("Scene" + std::to_string(i), true, {i * 3.0f, 0.0f, 0.0f}));
    Team* player = Leader("Me", false, {0.0f, 0.0f, 9.0f});
    Build();
    DataContainer* profile = DataContainer::Instance();
    ASSERT_EQ(profile->names.size(), 29u);
    npc->SetTeamNames();
    std::set<std::string> names;
    for (Team* bot : bots) names.insert(bot->nick);
    EXPECT_EQ(names.size(), 7u);
    // Searching backwards from position 0 can match only at the very start, so this rejects names
    // that begin with "Scene".
    for (const std::string& name : names) EXPECT_EQ(name.rfind("Scene", 0), std::string::npos);
    EXPECT_EQ(player->nick, "Me");
    // Names are used up as they are given out: 29 less 7 leaves 22.
    EXPECT_EQ(profile->names.size(), 22u);

    profile->names = {"Only"};
    for (Team* bot : bots) bot->nick = "Kept";
    npc->SetTeamNames();
    EXPECT_EQ(bots[0]->nick, "Only");
    for (int i = 1; i < 7; ++i) EXPECT_EQ(bots[i]->nick, "Kept");
}

TEST_F(Dressing, BotsWearDistinctSkinsNeverThePlayersAndRepeatOnlyWhenThereAreTooFew) {
    struct Case {
        int presets;
        int bots;
        int playerSkin;
    };
    // The cases leave 11 skins for 7 bots, 3 for 2, 2 for 5 and none for 2, once the player's own
    // is set aside.
    for (const Case& c : {Case{12, 7, 3}, Case{4, 2, 0}, Case{3, 5, 1}, Case{1, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.presets) + " presets, " + std::to_string(c.bots) + " bots");
        // The framework has already run SetUp once, so each case closes the previous scene before
        // opening its own, and the last one is closed by the framework.
        TearDown();
        SetUp();
        std::vector<Team*> bots;
        for (int i = 0; i < c.bots; ++i) bots.push_back(Leader("Bot" + std::to_string(i), true, {i * 3.0f, 0, 0}));
        Leader("Me", false, {0, 0, 9});
        Build();
        DataContainer* profile = DataContainer::Instance();
        // Mesh and material are built from the same number, which lets the check below prove that
        // a bot received both from one preset. The numbers start at 100 to stay clear of the 7
        // that marks a bot's own skin.
        for (int i = 0; i < c.presets; ++i)
            profile->presets.push_back({100 + i, SkinMaterial(static_cast<float>(100 + i))});
        profile->skinIndex = c.playerSkin;
        for (Team* bot : bots) bot->teamMesh = 7;
        // The profile hands out skins through this hook, so it must be set before SetNPCSkin.
        profile->dressBots = [this](DataContainer::BotSkins& skins) { DressBotLeaders(npc->teamLeaders, skins); };
        profile->SetNPCSkin();
        std::multiset<SkinMesh> worn;
        for (Team* bot : bots) {
            if (c.presets == 1) {
                EXPECT_EQ(bot->teamMesh, 7) << "only the player's skin exists: the bot keeps its own";
                continue;
            }
            EXPECT_NE(bot->teamMesh, 100 + c.playerSkin);
            EXPECT_EQ(bot->teamMaterial, SkinMaterial(static_cast<float>(bot->teamMesh)));
            EXPECT_EQ(bot->GetTransform().Find("Mesh")->Object().GetComponent<SkinnedMeshRenderer>()->skin,
                      bot->teamMesh);
            worn.insert(bot->teamMesh);
        }
        // With the player's preset alone there are no others, and the division below would be by
        // zero.
        if (c.presets == 1) continue;
        const int others = c.presets - 1;
        // The limit is bots divided by other skins, rounded up: 5 bots on 2 skins give (5 + 1) / 2
        // = 3 wearers at most, while 7 bots on 11 give 17 / 11 = 1, so no repeats.
        for (SkinMesh skin : worn) EXPECT_LE(static_cast<int>(worn.count(skin)), (c.bots + others - 1) / others);
    }
}

using MatchStart = CrowdFixture;

TEST_F(MatchStart, LeadersStandOnADiagonalFromOnePointTheLastOfTheListOnThePoint) {
    Team* first = Leader("First", true, {40.0f, 2.0f, 40.0f});
    Team* player = Leader("You", false, {-40.0f, 1.0f, 0.0f});
    Team* last = Leader("Last", true, {0.0f, 3.0f, -40.0f});
    eng::SceneObject* point = world->CreateObject("Spawn");
    point->transform.SetPosition({10.0f, 0.0f, 20.0f});
    Build();
    npc->leadersSpawnPoints = {point};
    stats->currentGameType = enGameType::CLASSIC;
    npc->LeadersSpawn();
    // Each place before the end of the list adds one unit on x and on z: 0 for the last leader, 1
    // for the player, 2 for the first. Heights stay the leaders' own.
    EXPECT_EQ(last->GetTransform().Position(), glm::vec3(10.0f, 3.0f, 20.0f));
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(11.0f, 1.0f, 21.0f));
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(12.0f, 2.0f, 22.0f));
    EXPECT_EQ(first->npcTarget.Get(), &first->Object()) << "no target yet";
    EXPECT_EQ(last->centerOfSphere, last->GetTransform().Position());
    EXPECT_FALSE(first->GetComponent<eng::NavAgent>()->HasPath());
}

TEST_F(MatchStart, ASoloMatchDropsEveryBotTeamSilentlyAndPutsThePlayerOnThePoint) {
    Team* bot = Leader("Bot", true, {40.0f, 0.0f, 40.0f});
    Team* player = Leader("You", false, {-40.0f, 0.0f, 0.0f});
    Team* crowded = Leader("Crowded", true, {0.0f, 0.0f, -40.0f});
    eng::SceneObject* point = world->CreateObject("Spawn");
    point->transform.SetPosition({5.0f, 0.0f, 5.0f});
    Build();
    Grow(crowded, 3);
    npc->leadersSpawnPoints = {point};
    int notices = 0;
    screens->onKillNotice = [&](const std::string&, const std::string&) { ++notices; };
    Play(enGameType::SOLO);
    // The bot teams are destroyed by the call, so they are watched through references that turn
    // false instead of raw pointers.
    eng::Ref<Team> botRef(bot), crowdedRef(crowded);
    npc->LeadersSpawn();
    EXPECT_FALSE(botRef);
    EXPECT_FALSE(crowdedRef) << "a bot team with members goes whole";
    ASSERT_EQ(npc->teamLeaders.size(), 1u);
    EXPECT_EQ(npc->teamLeaders[0].Get(), player);
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(5.0f, 0.0f, 5.0f));
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(stats->curGameState, enGameState::GAME) << "no win in a solo match";
    // Of three leaders and three members only the player is still registered.
    EXPECT_EQ(npc->Npcs().size(), 1u);
}

TEST_F(MatchStart, WithoutSpawnPointsTheLeadersStayWhereTheyStand) {
    Team* bot = Leader("Bot", true, {4.0f, 0.0f, 4.0f});
    Build();
    // The capture has to be open before the call to hear its message.
    eng::LogCapture log;
    npc->LeadersSpawn();
    EXPECT_EQ(bot->GetTransform().Position(), glm::vec3(4.0f, 0.0f, 4.0f));
    EXPECT_TRUE(log.Contains("no leader spawn point"));
}

TEST_F(MatchStart, TestKeysAddAPersonToThePlayerAndToEveryBot) {
    Team* bot = Leader("Bot", true, {4.0f, 0.0f, 4.0f});
    Team* player = Leader("You", false, {0.0f, 0.0f, 0.0f});
    Build();
    npc->player = player;
    // The scene start has to be over before the keys are pressed.
    Frames();
    eng::Input::PressKey(eng::enKey::L);
    eng::Input::PressKey(eng::enKey::J);
    Frames();
    EXPECT_EQ(player->TeamCount(), 1);
    EXPECT_EQ(bot->TeamCount(), 1);
    // The added people go straight into the teams and leave nobody on the neutral list.
    EXPECT_TRUE(npc->neutralOnScene.empty());
}

}  // namespace

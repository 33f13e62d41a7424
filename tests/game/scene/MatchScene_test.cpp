/*
 * Builds the match scene from the default city and checks what stands in the world afterwards:
 * navigation, solid ground, leaders, cars, camera and drawing. The fixture loads that scene once
 * and its tests share the one world, so a test that runs frames or reloads changes what later
 * tests see. Tests about stored preferences make their own store and world instead. Both follow
 * the same order: store, data, render service, registration, load. One more test feeds a broken
 * file and expects the world to stay as it was.
 */
#include "game/scene/MatchScene.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/nav/NavMeshService.h"
#include "engine/physics/CarBody.h"
#include "engine/physics/PhysicsService.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/control/CameraController.h"
#include "game/control/PlayerMove.h"
#include "game/core/DataContainer.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/Vehil.h"
#include "tests/support/FreshStore.h"

namespace {

// THRONG_DATA_DIR has to be a macro holding a string literal, because the path is made by joining
// two adjacent literals at compile time.
const std::string CITY = THRONG_DATA_DIR "/city.json";

// A preference store of the suite's own, so managers reading keys at creation find an empty one.

// The default city built once for the suite: the navigation mesh takes a fraction of a second.
class DefaultCity : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A failed load returns from here at the ASSERT,
    // before data and world are made, so the message shows the loader's own error.
    static void SetUpTestSuite() {
        store = std::make_unique<testsupport::FreshStore>("scene-default");
        eng::Result<game::SceneData> loaded = game::LoadSceneData(CITY);
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        data = std::make_unique<game::SceneData>(*loaded);
        world = std::make_unique<eng::World>();
        // Added before the scene loads, so that the scene's drawing parts find it. The null
        // renderer still keeps mesh sizes, which TheCityIsDrawn asks for.
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        game::RegisterMatchScene(*world, *data);
        world->LoadScene(game::MATCH_SCENE);
    }
    // The world goes first, while the data and the store it was built from still exist: the
    // reverse of the order in SetUpTestSuite.
    static void TearDownTestSuite() {
        world.reset();
        data.reset();
        store.reset();
    }

    // Static, because gtest makes a new fixture object for each test while these must outlive them
    // all.
    static inline std::unique_ptr<testsupport::FreshStore> store;
    static inline std::unique_ptr<game::SceneData> data;
    static inline std::unique_ptr<eng::World> world;
};

// Checks the result that the scene kept from building its mesh. The flag is asserted first, so a
// failed build ends the test with its error text instead of a row of zero counts.
TEST_F(DefaultCity, BuildsTheNavigationMesh) {
    const eng::NavBuildResult& build = game::LastMatchNavBuild(*world);
    ASSERT_TRUE(build.ok) << build.error;
    EXPECT_GT(build.tileCount, 0);
    EXPECT_GT(build.nodeCount, 0);
    // The time and the counts go into the test report and the log without a limit on them, so a
    // slow machine does not fail the test.
    RecordProperty("navBuildMilliseconds", std::to_string(build.buildMilliseconds));
    RecordProperty("navTiles", build.tileCount);
    RecordProperty("navNodes", build.nodeCount);
    RecordProperty("navPolygons", build.polygonCount);
    std::printf("default city navigation mesh: %.1f ms, %d tiles, %d polygons, %d nodes\n", build.buildMilliseconds,
                build.tileCount, build.polygonCount, build.nodeCount);
}

// Tries both directions of each pair, since a way from a to b does not prove one back: four points
// would make twelve searches.
TEST_F(DefaultCity, EverySpawnPointReachesEveryOther) {
    eng::NavMesh& mesh = eng::NavMeshService::Of(*world).Mesh();
    const auto& points = data->leadersSpawnPoints;
    eng::NavPath path;
    for (std::size_t a = 0; a < points.size(); ++a)
        for (std::size_t b = 0; b < points.size(); ++b) {
            if (a == b) continue;
            glm::vec3 from = points[a], to = points[b];
            // Paths longer than a path's corners come in pieces; walk on from the last corner.
            eng::enPathStatus status = eng::enPathStatus::COMPLETE;
            // Ends early when a search fails, when the path is whole, or when there is no corner
            // to go on from. The bound of 16 pieces stops a search that makes no headway, and the
            // distance check below then fails.
            for (int piece = 0; piece < 16; ++piece) {
                status = mesh.FindPath(from, to, path);
                if (status != eng::enPathStatus::COMPLETE || path.complete || path.corners.empty()) break;
                from = path.corners.back();
            }
            ASSERT_EQ(status, eng::enPathStatus::COMPLETE) << "spawn point " << a << " to " << b;
            ASSERT_FALSE(path.corners.empty());
            // The status alone does not prove arrival: it can be COMPLETE while path.complete is
            // still false, which is why the last corner is measured against the goal.
            EXPECT_LT(glm::distance(path.corners.back(), to), 0.6f) << "spawn point " << a << " to " << b;
        }
}

TEST_F(DefaultCity, LeadersInDataOrderWithThePlayerTagged) {
    const std::vector<game::Team*> teams = world->FindAllOfType<game::Team>();
    ASSERT_EQ(teams.size(), data->leaders.size());
    // One index serves both lists, so the teams must be found in the order the data lists them.
    // Being tagged and having a PlayerMove must both hold for the player's leader and for no bot.
    for (std::size_t i = 0; i < teams.size(); ++i) {
        EXPECT_EQ(teams[i]->Object().Name(), data->leaders[i].name);
        EXPECT_EQ(teams[i]->isBot, data->leaders[i].isBot);
        const bool isPlayer = static_cast<int>(i) == data->PlayerLeader();
        EXPECT_EQ(teams[i]->Object().Tag() == "Player", isPlayer);
        EXPECT_EQ(teams[i]->GetComponent<game::PlayerMove>() != nullptr, isPlayer);
        EXPECT_NE(teams[i]->GetTransform().Find("TableSquadSize/TeamCountText"), nullptr);
        // The player's mesh hangs one level deeper than a bot's, so code that looks it up by path
        // has to tell the two apart.
        EXPECT_NE(teams[i]->GetTransform().Find(isPlayer ? "PlayerGFX/Mesh" : "Mesh"), nullptr);
    }
    const auto* manager = world->FindFirstOfType<game::NPCManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->teamLeaders.size(), teams.size());
    EXPECT_EQ(manager->leadersSpawnPoints.size(), data->leadersSpawnPoints.size());
    EXPECT_EQ(manager->player.Get(), teams[static_cast<std::size_t>(data->PlayerLeader())]);
}

// The UI's win counter must hear playerWin before the state holder marks the match WIN.
TEST_F(DefaultCity, UserInterfaceIsMadeBeforeTheStateHolder) {
    // Minus one stands for not found, so the two checks after the loop fail if either component is
    // missing, before their places are compared.
    int ui = -1, state = -1, index = 0;
    for (eng::Component* c : world->FindAllOfType<eng::Component>()) {
        if (dynamic_cast<game::UIManager*>(c)) ui = index;
        if (dynamic_cast<game::GameStatManager*>(c)) state = index;
        ++index;
    }
    ASSERT_GE(ui, 0);
    ASSERT_GE(state, 0);
    EXPECT_LT(ui, state);
}

TEST_F(DefaultCity, CarsStartOnTheirLinksAndTouchOnlyPeopleAndLeaders) {
    const std::vector<game::Vehil*> cars = world->FindAllOfType<game::Vehil>();
    ASSERT_EQ(cars.size(), data->cars.size());
    eng::LayerTable& layers = eng::PhysicsService::Of(*world).Physics().Layers();
    // The mask must be equal, not just contain these two: a car that also touched the Buildings
    // layer would fail here.
    const eng::LayerMask victims = *layers.MaskOf({"People", "Leaders"});
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const game::CarData& c = data->cars[i];
        // Both links are dereferenced on the next lines, so a car without them has to end the test
        // here.
        ASSERT_TRUE(cars[i]->currentWayPoint && cars[i]->lastPoint);
        EXPECT_EQ(cars[i]->currentWayPoint->Name(), data->wayPoints[static_cast<std::size_t>(c.currentWayPoint)].id);
        EXPECT_EQ(cars[i]->lastPoint->Name(), data->wayPoints[static_cast<std::size_t>(c.lastPoint)].id);
        EXPECT_EQ(cars[i]->GetComponent<eng::CarBody>()->ContactMask(), victims);
        EXPECT_EQ(cars[i]->GetTransform().GetChild(0)->Object().Name(), "Body");
    }
}

TEST_F(DefaultCity, BuildingsAndGroundAreSolid) {
    const eng::PhysicsService& physics = eng::PhysicsService::Of(*world);
    eng::LayerTable& layers = eng::PhysicsService::Of(*world).Physics().Layers();
    const game::BuildingData& b = data->city.buildings.front();
    // Falls from 600 to as low as -400 through the building's centre. The first thing hit must be
    // the roof, so a building 20 high gives a hit at y = 20.
    auto roof = physics.RayCast({b.center.x, 600.0f, b.center.y}, {0, -1, 0}, 1000.0f);
    ASSERT_TRUE(roof);
    EXPECT_NEAR(roof->point.y, b.height, 0.01f);
    EXPECT_EQ(roof->layer, *layers.IndexOf("Buildings"));
    // A waypoint is a good place to look for bare ground, because the loader refuses one that lies
    // inside a building.
    const glm::vec3 street = data->wayPoints.front().position;
    auto ground = physics.RayCast(street + glm::vec3(0, 50, 0), {0, -1, 0}, 100.0f);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->point.y, 0.0f, 0.01f);
    EXPECT_EQ(ground->layer, *layers.IndexOf("Ground"));
    // The edge of the ground is walled.
    auto wall = physics.RayCast({0, 1, 0}, {1, 0, 0}, 1000.0f, eng::LayerBit(*layers.IndexOf("Buildings")));
    ASSERT_TRUE(wall);
    // groundSize is the full width and the ray starts in the middle, so a ground 200 wide allows a
    // hit up to x = 100.01.
    EXPECT_LE(wall->point.x, data->city.groundSize.x * 0.5f + 0.01f);
}

TEST_F(DefaultCity, TheCameraLooksAtThePlayersLeader) {
    const eng::CameraComponent* camera = eng::CameraComponent::Main();
    ASSERT_NE(camera, nullptr);
    const eng::SceneObject* player = world->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The middle of the viewport is 0.5, so the target may lie between 0.45 and 0.55 on both axes.
    const glm::vec3 seen = camera->WorldToViewportPoint(player->transform.Find("CameraTarget")->Position());
    EXPECT_NEAR(seen.x, 0.5f, 0.05f);
    EXPECT_NEAR(seen.y, 0.5f, 0.05f);
    EXPECT_GT(seen.z, 0.0f);  // in front of the camera
}

TEST_F(DefaultCity, EverySkinHasItsOwnPictureDrawnFromItsModel) {
    const game::DataContainer& profile = *game::DataContainer::Instance();
    // Icons and presets are matched by index, so the two lists must be equally long.
    ASSERT_EQ(profile.icons.size(), profile.presets.size());
    for (std::size_t i = 0; i < profile.icons.size(); ++i) {
        EXPECT_TRUE(profile.icons[i]) << "skin " << i;
        // The first icon has nothing before it, and i - 1 would wrap round at zero because the
        // index is unsigned.
        if (i > 0) {
            EXPECT_NE(profile.icons[i], profile.icons[i - 1]);
        }
    }
}

TEST_F(DefaultCity, TheCityIsDrawn) {
    const eng::SceneObject* city = world->FindRootByName("City");
    ASSERT_NE(city, nullptr);
    const auto* drawing = city->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(drawing, nullptr);
    // A floor and not an exact count, so the city file can change without breaking the test.
    EXPECT_GT(world->GetService<eng::RenderService>()->GetRenderer().MeshTriangles(drawing->mesh), 1000u);
}

// Last in the suite: it runs frames and reloads.
TEST_F(DefaultCity, PeopleSpawnAndAReloadRebuildsTheSameSceneWithoutANewMesh) {
    // Gives the manager time to fill the streets. The count must then equal the cap from the data,
    // neither short of it nor past it.
    world->RunFrames(90);
    const auto* manager = world->FindFirstOfType<game::NPCManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(static_cast<int>(manager->neutralOnScene.size()), data->population.maxNeutralOnScene);

    // Read before the reload and compared after it: the same generation shows that the mesh was
    // kept.
    const uint32_t generation = eng::NavMeshService::Of(*world).Mesh().Generation();
    world->ReloadScene();
    world->RunFrames(1);
    EXPECT_EQ(eng::NavMeshService::Of(*world).Mesh().Generation(), generation);
    EXPECT_EQ(world->FindAllOfType<game::Team>().size(), data->leaders.size());
    // An object left over from the scene before the reload would make this two.
    EXPECT_EQ(world->FindAllOfType<game::NPCManager>().size(), 1u);
    EXPECT_EQ(world->FindAllOfType<game::Vehil>().size(), data->cars.size());
}

TEST(MatchScene, RefusedFileLeavesTheWorldUntouched) {
    testsupport::FreshStore store("scene-refused");
    const std::filesystem::path bad = store.Folder() / "bad.json";
    std::ofstream(bad) << "{\n  \"ground\": {\"size\": [200, 200]}\n";  // never closed
    eng::World world;
    world.CreateObject("Existing");
    world.CreateObject("Other");
    const std::size_t before = world.ObjectCount();

    const std::string error = game::LoadMatchScene(world, bad.string()).ErrorMessage();
    EXPECT_EQ(error, bad.string() +
                         ": line 3, column 1: JSON syntax error: syntax error while parsing object - "
                         "unexpected end of input; expected '}'");
    EXPECT_EQ(world.ObjectCount(), before);
    // Neither the scene nor the navigation service may be there: the file has to be parsed in full
    // before the world is touched.
    EXPECT_FALSE(world.HasScene(game::MATCH_SCENE));
    EXPECT_EQ(world.GetService<eng::NavMeshService>(), nullptr);
}

// The stored skin dresses the player's leader, and members who join later take it.
TEST(MatchScene, ThePlayerWearsTheStoredSkin) {
    testsupport::FreshStore store("scene-skin");
    eng::Result<game::SceneData> loaded = game::LoadSceneData(CITY);
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    // Written before the world exists, since the profile reads its keys when it is created. The
    // key carries the project name from the data as its prefix.
    ASSERT_TRUE(eng::PlatformPreferences().SetInt(loaded->nameProject + "SkinIndex", 3));
    eng::World world;
    world.AddService<eng::RenderService>(eng::CreateNullRenderer());
    game::RegisterMatchScene(world, *loaded);
    world.LoadScene(game::MATCH_SCENE);
    world.Step(1.0f / 60.0f);  // scene start

    const game::DataContainer& profile = *game::DataContainer::Instance();
    const game::GameManager& manager = *game::GameManager::Instance();
    // Guards the reads of presets[3] below, which need at least four presets.
    ASSERT_GT(profile.presets.size(), 3u);
    ASSERT_TRUE(manager.playerMesh);
    EXPECT_EQ(manager.playerMesh->skin, profile.presets[3].mesh);
    // The team keeps its own mesh and material for members who join later, so both are checked
    // besides the leader's drawn mesh.
    EXPECT_EQ(manager.playerTeam->teamMesh, profile.presets[3].mesh);
    EXPECT_EQ(manager.playerTeam->teamMaterial, profile.presets[3].material);
}

// The match manager, the profile and the camera know nothing of the crowd; the scene connects them
// to the player's team and the bots.
TEST(MatchScene, TheNameTheBotSkinsAndTheZoomReachTheCrowd) {
    testsupport::FreshStore store("scene-wiring");
    eng::Result<game::SceneData> loaded = game::LoadSceneData(CITY);
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    ASSERT_TRUE(eng::PlatformPreferences().SetString(loaded->nameProject + "PlayerName", "Zed"));
    eng::World world;
    world.AddService<eng::RenderService>(eng::CreateNullRenderer());
    game::RegisterMatchScene(world, *loaded);
    world.LoadScene(game::MATCH_SCENE);
    world.RunFrames(60);  // scene start, then the first people

    game::DataContainer& profile = *game::DataContainer::Instance();
    game::Team& player = *game::GameManager::Instance()->playerTeam;
    EXPECT_EQ(player.nick, "Zed");
    // No frame runs between this call and the check, so the new name has to reach the team at
    // once.
    profile.SetPlayerName("Quill");
    EXPECT_EQ(player.nick, "Quill");

    // A copy, so the comparison below uses the skin the player had before SetNPCSkin ran.
    const game::DataContainer::CharacterPreset playerSkin =
        profile.presets[static_cast<std::size_t>(profile.skinIndex)];
    auto* crowd = world.FindFirstOfType<game::NPCManager>();
    ASSERT_NE(crowd, nullptr);
    // Wipes what the scene start handed out, so that a skin found below can only come from the
    // SetNPCSkin call.
    for (const auto& leader : crowd->teamLeaders) leader->teamMesh = -1;  // no skin
    profile.SetNPCSkin();
    std::vector<game::SkinMesh> worn;
    for (const auto& leader : crowd->teamLeaders) {
        if (!leader->isBot) continue;
        EXPECT_NE(leader->teamMesh, -1) << leader->nick;
        EXPECT_NE(leader->teamMesh, playerSkin.mesh) << leader->nick;
        EXPECT_EQ(leader->GetTransform().Find("Mesh")->Object().GetComponent<game::SkinnedMeshRenderer>()->skin,
                  leader->teamMesh);
        // worn holds the skins of the bots already visited, so no two bots may share one. With the
        // player's skin barred too, seven bots need eight skins, the number the loader insists on.
        EXPECT_EQ(std::count(worn.begin(), worn.end(), leader->teamMesh), 0) << leader->nick;
        worn.push_back(leader->teamMesh);
    }
    // Fails if the loop skipped everyone, in which case the checks inside it would have proved
    // nothing.
    EXPECT_FALSE(worn.empty());

    const auto* camera = world.FindFirstOfType<game::CameraController>();
    ASSERT_NE(camera, nullptr);
    // A joining person tells the camera before it is counted: the twelfth shows a team of 11.
    ASSERT_GE(crowd->neutralOnScene.size(), 12u);
    while (player.TeamCount() < 12) player.AddMember(&crowd->neutralOnScene.front()->Object());
    // The offset is the starting one scaled once, however many people have joined: a start height
    // of 26 and a factor of 1.5 would give 39.
    EXPECT_EQ(camera->offset, camera->saveStartOffset * loaded->camera.sizeOffset);
}

}  // namespace

// The match scene, built from its data in this fixed order. Creation hooks run in creation order
// once the whole scene exists, and finders return objects in creation order, so the order below
// decides who subscribes first and how lists are ordered:
//
//   1. Managers: SaveManager first (every other manager reads stored keys when it is created), the
//      texts' table (asked from the first creation hook on), then
//      UIManager before GameStatManager (the UI's win counter must hear playerWin before the state
//      holder turns the state to WIN), then GameEventManager, GameManager (countdown, peace time,
//      colour pool, capture effect), DataContainer (skin presets, bot names), TeamOptions, Instruments,
//      the Menu and the run's ad timer.
//   2. The city: ground, buildings and boundary walls as static colliders, the city drawing, and the
//      navigation mesh (built once per scene data, kept across reloads).
//   3. Car waypoints (links set once all exist), then the leaders' spawn points.
//   4. The leaders in data order: the population manager registers the teams in this order. The
//      match manager then gets its reference to the player's team.
//   5. The main camera, following the player's leader and zooming by its team's size.
//   6. The population manager with its "NpcParent", and the leaders' animation switcher; then the
//      match manager and the profile are wired to the player's team and the crowd (the player's
//      skin and name, the bots' skins), which they know nothing of.
//   7. The cars, each on its first link.
//   8. Developer tools: the screenshot key, the never-sleep switch, the spinning sign on the tallest
//      roof; with the debug-grid option a grid over the city (shown), a path client and its click.
//   9. The interface: the overlay canvas with the joystick (full-screen touch area, background,
//      knob) and, over it, each bot leader's marker and arrow (the leader gets its Indicator, which
//      the population manager collects when the scene starts); then the frame-time display.
//  10. The screens' canvas over it, from the screens' data (menu, HUD, loading, end screens, shop,
//      roulette, rate prompt), wired to the screen flow and the menu; last the privacy prompt over
//      them, which opens the menu as it is made once the policy has been accepted.
//  11. The analytics start, and the match events it reports.
#include "game/scene/MatchScene.h"

#include <cassert>
#include <memory>

#include "engine/physics/PhysicsService.h"
#include "engine/render/procedural/CarBuilder.h"
#include "engine/render/scene/RenderService.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/crowd/Team.h"
#include "game/scene/detail/SceneParts.h"

namespace game {

using scene_detail::BuildContext;
using scene_detail::MatchSceneCache;

MatchLayers DefineMatchLayers(eng::PhysicsWorld& physics) {
    eng::LayerTable& table = physics.Layers();
    MatchLayers layers;
    layers.ground = *table.Define("Ground");
    layers.buildings = *table.Define("Buildings");
    layers.people = *table.Define("People");
    layers.leaders = *table.Define("Leaders");
    layers.cars = *table.Define("Cars");
    return layers;
}

void BuildMatchScene(eng::World& world, const SceneData& data, const MatchSceneOptions& options) {
    scene_detail::BuildMatchScene(world, data, 0, options);
}

void scene_detail::BuildMatchScene(eng::World& world, const SceneData& data, uint64_t key,
                                   const MatchSceneOptions& options) {
    assert(data.PlayerLeader() >= 0 && !data.leadersSpawnPoints.empty() && !data.skins.empty() &&
           "scene data comes checked from LoadSceneData");
    eng::PhysicsWorld& physics = eng::PhysicsService::Of(world).Physics();
    BuildContext ctx{world,
                     data,
                     physics,
                     DefineMatchLayers(physics),
                     world.GetService<eng::RenderService>(),
                     MatchSceneCache::Of(world),
                     key,
                     options};
    world.BeginBatch();
    const scene_detail::SceneManagers managers = scene_detail::BuildManagers(ctx);
    scene_detail::BuildCity(ctx);
    const std::vector<eng::SceneObject*> wayPoints = scene_detail::BuildWayPoints(ctx);
    const std::vector<eng::SceneObject*> spawnPoints = scene_detail::BuildSpawnPoints(ctx);
    const std::vector<Team*> leaders = scene_detail::BuildLeaders(ctx);
    Team* player = leaders[static_cast<std::size_t>(data.PlayerLeader())];
    managers.match->playerTeam = player;
    managers.match->playerMesh = player->Object().GetComponentInChildren<eng::SkinnedCharacter>();  // "PlayerGFX/Mesh"
    scene_detail::BuildMainCamera(ctx, player);
    scene_detail::WireCrowd(managers, player, scene_detail::BuildPopulation(ctx, spawnPoints, player));
    scene_detail::BuildCars(ctx, wayPoints);
    scene_detail::BuildDeveloperTools(ctx);
    scene_detail::BuildInterface(ctx, leaders);
    scene_detail::BuildScreens(ctx, *managers.ui, *managers.menu);
    scene_detail::BuildAnalytics(ctx, managers);
    world.EndBatch();
}

void RegisterMatchScene(eng::World& world, SceneData data, const MatchSceneOptions& options) {
    // Each registration gets its own key, so pieces made for earlier data are never taken for it.
    static uint64_t lastKey = 0;
    auto shared = std::make_shared<const SceneData>(std::move(data));
    world.RegisterScene(MATCH_SCENE, [shared, key = ++lastKey, options](eng::World& w) {
        scene_detail::BuildMatchScene(w, *shared, key, options);
    });
}

eng::Status LoadMatchScene(eng::World& world, const std::string& path) {
    eng::Result<SceneData> loaded = LoadSceneData(path);
    if (!loaded) return eng::Fail(loaded.ErrorMessage());
    RegisterMatchScene(world, std::move(loaded).Value());
    world.LoadScene(MATCH_SCENE);
    return {};
}

const eng::NavBuildResult& LastMatchNavBuild(eng::World& world) {
    return MatchSceneCache::Of(world).navBuild;
}

namespace scene_detail {

MatchSceneCache& MatchSceneCache::Of(eng::World& world) {
    if (auto* cache = world.GetService<MatchSceneCache>()) return *cache;
    return world.AddService<MatchSceneCache>();
}

eng::MeshHandle MatchSceneCache::CarMesh(eng::RenderService& render, const glm::vec4& colour) {
    for (const auto& [c, mesh] : carMeshes)
        if (c == colour) return mesh;
    const eng::MeshHandle mesh = render.GetRenderer().CreateMesh(eng::BuildCar(colour));
    carMeshes.emplace_back(colour, mesh);
    return mesh;
}

}  // namespace scene_detail
}  // namespace game

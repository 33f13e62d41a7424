#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nav/NavTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/WorldService.h"
#include "game/core/DataContainer.h"
#include "game/scene/MatchScene.h"

namespace eng {
class PhysicsWorld;
class RenderService;
class SceneObject;
class World;
}  // namespace eng

namespace game {
struct ScreensData;
class NPCManager;
class GameManager;
class Menu;
class Team;
class UIManager;
}  // namespace game

namespace game::scene_detail {

// What the match scene keeps across reloads: the navigation mesh is built once per scene data,
// and the renderer's meshes of the city and the cars are made once.
class MatchSceneCache : public eng::WorldService {
public:
    // Keys name the registered scene data a piece was made for; 0 is data that is never reused.
    uint64_t navKey = 0;
    eng::NavBuildResult navBuild;
    uint64_t cityMeshKey = 0;
    eng::MeshHandle cityMesh;
    std::vector<std::pair<glm::vec4, eng::MeshHandle>> carMeshes;  // by body colour
    eng::MeshHandle signMesh;                                      // the spinning roof sign, the same for every city
    eng::MeshHandle markerMesh;                                    // the debug grid's walker
    std::optional<eng::RenderTargetHandle> standTarget;            // the menu's character stand draws here
    std::optional<eng::RenderTargetHandle> tutorTarget;            // the tutorial's tutor is drawn here

    static MatchSceneCache& Of(eng::World& world);
    eng::MeshHandle CarMesh(eng::RenderService& render, const glm::vec4& colour);
};

// Everything the parts of the builder share.
struct BuildContext {
    eng::World& world;
    const SceneData& data;
    eng::PhysicsWorld& physics;
    MatchLayers layers;
    eng::RenderService* render;  // null in a world that draws nothing
    MatchSceneCache& cache;
    uint64_t dataKey;  // 0: build everything afresh
    MatchSceneOptions options;

    bool Reuses(uint64_t madeFor) const { return dataKey != 0 && madeFor == dataKey; }
};

// BuildMatchScene for data registered under KEY (see MatchSceneCache).
void BuildMatchScene(eng::World& world, const SceneData& data, uint64_t key, const MatchSceneOptions& options);

// Skin N of the scene is the drawn person style of the same name, worn in its own colours.
std::vector<DataContainer::CharacterPreset> SkinPresets(const SceneData& data);

// The managers whose scene references are set once the objects they point to exist.
struct SceneManagers {
    GameManager* match = nullptr;
    DataContainer* profile = nullptr;
    UIManager* ui = nullptr;
    Menu* menu = nullptr;
};

SceneManagers BuildManagers(BuildContext& ctx);
void BuildCity(BuildContext& ctx);
std::vector<eng::SceneObject*> BuildWayPoints(BuildContext& ctx);
std::vector<eng::SceneObject*> BuildSpawnPoints(BuildContext& ctx);
// Returns the leaders' teams in data order.
std::vector<Team*> BuildLeaders(BuildContext& ctx);
void BuildMainCamera(BuildContext& ctx, Team* player);
NPCManager* BuildPopulation(BuildContext& ctx, const std::vector<eng::SceneObject*>& spawnPoints, Team* player);
// Connects the match manager and the profile to the player's team and the crowd.
void WireCrowd(const SceneManagers& managers, Team* player, NPCManager* crowd);
void BuildCars(BuildContext& ctx, const std::vector<eng::SceneObject*>& wayPoints);
void BuildDeveloperTools(BuildContext& ctx);
// The overlay canvas: the joystick, the bot leaders' indicators; the frame-time display.
void BuildInterface(BuildContext& ctx, const std::vector<Team*>& leaders);
// The screens' canvas from the screens' data, over the joystick's; nothing without screen data.
void BuildScreens(BuildContext& ctx, UIManager& ui, Menu& menu);
// The screens' object of a role, or null.
using RoleLookup = std::function<eng::SceneObject*(std::string_view role)>;
// The run's ad network adapter and the ad flow, with the ad panels the screens laid out.
void BuildAds(BuildContext& ctx, const RoleLookup& find);
// The roulette on its panel: the strip's slots, its buttons, the reward panel with the stand's
// picture. Once the screens and the stand are built.
void BuildRoulette(const RoleLookup& find, UIManager& ui);
// The first-start tutorial on its screens' objects, wired to the match manager, the screen flow
// and the menu; nothing without tutorial data.
void BuildTutorial(BuildContext& ctx, const RoleLookup& role, UIManager& ui, Menu& menu);
// The skin shop on its screens' objects: the carousel in its scroll view, the swipe area, the
// action button and the picture of the selected skin's model (the stand in UI.camerasObject).
void BuildShop(BuildContext& ctx, UIManager& ui, const RoleLookup& role);
// The rate and privacy prompts on their panels; the privacy prompt, made last, decides whether
// the menu opens as the scene is made.
void BuildPrompts(const RoleLookup& find, const ScreensData& data);
// The analytics start and the match events it reports.
void BuildAnalytics(BuildContext& ctx, const SceneManagers& managers);

}  // namespace game::scene_detail

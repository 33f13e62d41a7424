#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/procedural/MeshBuilder.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/grid/GridClickMover.h"
#include "game/grid/GridDataBase.h"
#include "game/grid/GridGizmoView.h"
#include "game/grid/PathFindClient.h"
#include "game/scene/DebugGridAids.h"
#include "game/scene/detail/SceneParts.h"
#include "game/ui/CombineMeshTest.h"
#include "game/ui/DontSleepMode.h"
#include "game/ui/ScreenShot.h"

namespace game::scene_detail {

namespace {

// The debug grid samples the city in cells of this size (world units): fine enough to find the
// streets between the blocks, coarse enough that its view stays readable and cheap to draw.
constexpr float GRID_CELL = 4.0f;
constexpr float GRID_HEADROOM = 2.0f;  // the box reaches this far above the tallest roof and below the ground
constexpr float SIGN_LIFT = 0.5f;      // gap between the roof and the sign's pole

// A board on a pole, turning on the roof it stands on.
eng::MeshData SignMesh() {
    eng::MeshData mesh;
    eng::MeshBuilder b(mesh);
    b.AddCylinder({0.0f, 0.0f, 0.0f}, 0.25f, 0.25f, 3.0f, 8, {0.3f, 0.3f, 0.35f, 1.0f});
    b.AddBox({0.0f, 4.2f, 0.0f}, {6.0f, 2.4f, 0.4f}, {1.0f, 0.85f, 0.1f, 1.0f});
    b.AddBox({0.0f, 4.2f, 0.0f}, {5.2f, 1.6f, 0.5f}, {0.9f, 0.15f, 0.35f, 1.0f});
    return mesh;
}

// The path client's walker: an upside-down cone pointing at the cell it stands on.
eng::MeshData WalkerMesh() {
    eng::MeshData mesh;
    eng::MeshBuilder b(mesh);
    b.AddCylinder({0.0f, 0.0f, 0.0f}, 0.1f, 1.0f, 2.5f, 12, {0.95f, 0.2f, 0.9f, 1.0f});
    return mesh;
}

eng::MeshHandle CachedMesh(BuildContext& ctx, eng::MeshHandle& cached, eng::MeshData (*make)()) {
    if (!cached) cached = ctx.render->GetRenderer().CreateMesh(make());
    return cached;
}

void BuildRoofSign(BuildContext& ctx) {
    const std::vector<BuildingData>& buildings = ctx.data.city.buildings;
    if (buildings.empty()) return;
    const BuildingData& tallest =
        *std::max_element(buildings.begin(), buildings.end(),
                          [](const BuildingData& a, const BuildingData& b) { return a.height < b.height; });
    eng::SceneObject* sign = ctx.world.CreateObject("RoofSign");
    sign->transform.SetLocalPosition({tallest.center.x, tallest.height + SIGN_LIFT, tallest.center.y});
    sign->AddComponent<CombineMeshTest>();
    if (ctx.render) sign->AddComponent<eng::MeshRenderer>()->mesh = CachedMesh(ctx, ctx.cache.signMesh, SignMesh);
}

// A grid over the whole ground, from below it to above the tallest roof, shown in the window,
// and a path client a click sends across it. The settings follow from the city's size.
void BuildDebugGrid(BuildContext& ctx) {
    const CityData& city = ctx.data.city;
    float tallest = 0.0f;
    for (const BuildingData& b : city.buildings) tallest = std::max(tallest, b.height);
    const float height = tallest + 2.0f * GRID_HEADROOM;

    eng::SceneObject* object = ctx.world.CreateObject("DebugGrid");
    object->transform.SetLocalPosition({0.0f, height * 0.5f - GRID_HEADROOM, 0.0f});
    auto* grid = object->AddComponent<GridDataBase>();
    grid->sizeCube = {city.groundSize.x, height, city.groundSize.y};
    grid->countCellX = std::max(1, static_cast<int>(std::ceil(city.groundSize.x / GRID_CELL)));
    grid->countCellZ = std::max(1, static_cast<int>(std::ceil(city.groundSize.y / GRID_CELL)));
    grid->groundMask = eng::LayerBit(ctx.layers.ground);
    grid->isGizmos = true;
    object->AddComponent<GridGizmoView>();

    eng::SceneObject* walker = ctx.world.CreateObject("GridWalker");
    // Beside the first spawn point, not on it: a leader waits there on the menu.
    walker->transform.SetLocalPosition(ctx.data.leadersSpawnPoints.front() + glm::vec3(GRID_CELL, 0.0f, 0.0f));
    auto* line = walker->AddComponent<eng::LineRenderer>();
    line->width = 0.4f;
    line->colour = {1.0f, 0.2f, 0.9f, 1.0f};
    walker->AddComponent<PathFindClient>();
    walker->AddComponent<GridWalkerBesidePlayer>();
    eng::Ref<JoystickRest> joystick = walker->AddComponent<JoystickRest>();
    walker->AddComponent<GridClickMover>()->onClick = [joystick] {
        if (joystick) joystick->Restore();
    };
    if (ctx.render) walker->AddComponent<eng::MeshRenderer>()->mesh = CachedMesh(ctx, ctx.cache.markerMesh, WalkerMesh);
}

}  // namespace

void BuildDeveloperTools(BuildContext& ctx) {
    ctx.world.CreateObject("ScreenShot")->AddComponent<ScreenShot>();
    ctx.world.CreateObject("DontSleepMode")->AddComponent<DontSleepMode>();
    BuildRoofSign(ctx);
    if (ctx.options.debugGrid) BuildDebugGrid(ctx);
}

}  // namespace game::scene_detail

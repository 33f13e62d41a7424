/*
 * Builds the static part of the match: colliders for the ground, buildings and edge walls, the
 * city's drawing, the navigation mesh, and the objects for waypoints and spawn points. BuildCity
 * makes the colliders afresh for each scene, but takes the drawn mesh and the navigation mesh from
 * the cache when they were made for the same data. Waypoints and spawn points are returned in data
 * order, so an index from the data also selects the object.
 */
#include "engine/nav/NavMeshService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/scene/CityGeometry.h"
#include "game/scene/detail/SceneParts.h"
#include "game/vehicles/VehilWayPoint.h"

namespace game::scene_detail {

namespace {

constexpr float GROUND_THICKNESS = 1.0f;
constexpr float WALL_THICKNESS = 1.0f;

// A static box collider on its own object: POSITION is the object's, CENTER and SIZE local.
eng::SceneObject* AddSolid(BuildContext& ctx, std::string name, eng::Transform& parent, const glm::vec3& position,
                           const glm::vec3& center, const glm::vec3& size, int layer) {
    eng::SceneObject* object = ctx.world.CreateObject(std::move(name), &parent);
    object->transform.SetLocalPosition(position);
    object->SetLayer(layer);
    auto* box = object->AddComponent<eng::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    return object;
}

void BuildNavMesh(BuildContext& ctx) {
    if (ctx.Reuses(ctx.cache.navKey)) return;
    ctx.cache.navBuild = eng::NavMeshService::Of(ctx.world).Build(CityNavInput(ctx.data.city));
    if (!ctx.cache.navBuild.ok) {
        eng::Log::Error("scene",
                        ctx.data.file + ": the navigation mesh could not be built: " + ctx.cache.navBuild.error);
        return;
    }
    // Recorded only after a successful build, so a failure does not mark this data as done and a
    // reload tries again.
    ctx.cache.navKey = ctx.dataKey;
    eng::Log::Info("scene", "navigation mesh: " + std::to_string(ctx.cache.navBuild.tileCount) + " tiles, " +
                                std::to_string(ctx.cache.navBuild.nodeCount) + " nodes in " +
                                std::to_string(static_cast<int>(ctx.cache.navBuild.buildMilliseconds)) + " ms");
}

void AddCityDrawing(BuildContext& ctx, eng::SceneObject& city) {
    // Without a render service the city still gets its colliders and navigation mesh.
    if (!ctx.render) return;
    if (!ctx.Reuses(ctx.cache.cityMeshKey)) {
        // The cache holds one city mesh, so the earlier data's mesh is destroyed before its handle
        // is overwritten.
        if (ctx.cache.cityMesh) ctx.render->GetRenderer().DestroyMesh(ctx.cache.cityMesh);
        ctx.cache.cityMesh = ctx.render->GetRenderer().CreateMesh(eng::BuildCity(CityDrawing(ctx.data.city)));
        ctx.cache.cityMeshKey = ctx.dataKey;
    }
    city.AddComponent<eng::MeshRenderer>()->mesh = ctx.cache.cityMesh;
}

}  // namespace

void BuildCity(BuildContext& ctx) {
    const CityData& city = ctx.data.city;
    eng::SceneObject* root = ctx.world.CreateObject("City");
    const glm::vec2 size = city.groundSize;
    // The box is centred half its thickness below the origin: with a thickness of 1 it spans y
    // from -1 to 0, which puts its top where the buildings stand.
    AddSolid(ctx, "Ground", root->transform, glm::vec3(0.0f), {0.0f, -GROUND_THICKNESS * 0.5f, 0.0f},
             {size.x, GROUND_THICKNESS, size.y}, ctx.layers.ground);

    eng::SceneObject* buildings = ctx.world.CreateObject("Buildings", &root->transform);
    for (std::size_t i = 0; i < city.buildings.size(); ++i) {
        // The object sits at ground level and its box is raised by half the height: a height of 20
        // puts the centre at 10 and the span from 0 to 20.
        const BuildingData& b = city.buildings[i];
        AddSolid(ctx, "Building" + std::to_string(i), buildings->transform, {b.center.x, 0.0f, b.center.y},
                 {0.0f, b.height * 0.5f, 0.0f}, {b.size.x, b.height, b.size.y}, ctx.layers.buildings);
    }

    // Walls just outside the ground's edges keep the player's leader on it.
    eng::SceneObject* walls = ctx.world.CreateObject("BoundaryWalls", &root->transform);
    const float h = BOUNDARY_WALL_HEIGHT, t = WALL_THICKNESS;
    // Both pairs reach one thickness past the ground at either end, so they overlap at the corners
    // and leave no gap: a ground 100 wide gives walls 102 long.
    const glm::vec3 alongX{size.x + 2 * t, h, t}, alongZ{t, h, size.y + 2 * t};
    const glm::vec3 up{0.0f, h * 0.5f, 0.0f};
    // The centre lies half a thickness beyond the edge, so the inner face is flush with it: a
    // depth of 100 gives a centre at -50.5 and a wall from -51 to -50.
    AddSolid(ctx, "WallSouth", walls->transform, {0.0f, 0.0f, -(size.y + t) * 0.5f}, up, alongX, ctx.layers.buildings);
    AddSolid(ctx, "WallNorth", walls->transform, {0.0f, 0.0f, (size.y + t) * 0.5f}, up, alongX, ctx.layers.buildings);
    AddSolid(ctx, "WallWest", walls->transform, {-(size.x + t) * 0.5f, 0.0f, 0.0f}, up, alongZ, ctx.layers.buildings);
    AddSolid(ctx, "WallEast", walls->transform, {(size.x + t) * 0.5f, 0.0f, 0.0f}, up, alongZ, ctx.layers.buildings);

    AddCityDrawing(ctx, *root);
    BuildNavMesh(ctx);
}

std::vector<eng::SceneObject*> BuildWayPoints(BuildContext& ctx) {
    eng::SceneObject* root = ctx.world.CreateObject("WayPoints");
    std::vector<eng::SceneObject*> objects;
    std::vector<VehilWayPoint*> points;
    for (const WayPointData& w : ctx.data.wayPoints) {
        eng::SceneObject* object = ctx.world.CreateObject(w.id, &root->transform);
        object->transform.SetLocalPosition(w.position);
        objects.push_back(object);
        points.push_back(object->AddComponent<VehilWayPoint>());
    }
    // Links are set in a second pass because one may point to a later waypoint: a link to index 2
    // on the first waypoint needs points[2] to exist. ReadWayPoints stores only indices it has
    // found, so none is range-checked here.
    for (std::size_t i = 0; i < points.size(); ++i)
        for (int next : ctx.data.wayPoints[i].nexPoints)
            points[i]->nexPoints.emplace_back(points[static_cast<std::size_t>(next)]);
    return objects;
}

std::vector<eng::SceneObject*> BuildSpawnPoints(BuildContext& ctx) {
    eng::SceneObject* root = ctx.world.CreateObject("LeadersSpawnPoints");
    std::vector<eng::SceneObject*> points;
    for (std::size_t i = 0; i < ctx.data.leadersSpawnPoints.size(); ++i) {
        eng::SceneObject* point = ctx.world.CreateObject("SpawnPoint" + std::to_string(i), &root->transform);
        point->transform.SetLocalPosition(ctx.data.leadersSpawnPoints[i]);
        points.push_back(point);
    }
    return points;
}

}  // namespace game::scene_detail

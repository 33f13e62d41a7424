#pragma once
#include <string>

#include "engine/nav/NavTypes.h"
#include "game/scene/SceneData.h"

namespace eng {
class PhysicsWorld;
class World;
}  // namespace eng

namespace game {

// Name the match scene is registered under.
inline constexpr const char* MATCH_SCENE = "match";

// The physics layers of the match, by index. Cars touch only people and leaders; the player's
// leader is blocked by the ground and the buildings.
struct MatchLayers {
    int ground = 0;
    int buildings = 0;
    int people = 0;
    int leaders = 0;
    int cars = 0;
};
// Defines the match's layers by name in PHYSICS ("Ground", "Buildings", "People", "Leaders",
// "Cars"); defining them again gives the same indices.
MatchLayers DefineMatchLayers(eng::PhysicsWorld& physics);

// What the program adds to the match beyond its data: developer tools.
struct MatchSceneOptions {
    bool debugGrid = false;  // a grid over the city with its debug view, and a path client sent by clicks
};

// Makes every object and component of the match scene from DATA into WORLD, in the order
// documented in MatchScene.cpp. Call it inside a world batch (a scene builder runs in one).
// The navigation mesh is built on the first call for DATA and kept for later reloads.
void BuildMatchScene(eng::World& world, const SceneData& data, const MatchSceneOptions& options = {});

// Registers the match scene under MATCH_SCENE; the builder keeps its own copy of DATA.
void RegisterMatchScene(eng::World& world, SceneData data, const MatchSceneOptions& options = {});

// Reads the scene file at PATH and, only when it is sound, registers the match scene and loads
// it. A refused file gives the loader's message and leaves WORLD untouched.
eng::Status LoadMatchScene(eng::World& world, const std::string& path);

// What the last navigation mesh build of the match did (time, tiles, nodes); ok false before one.
const eng::NavBuildResult& LastMatchNavBuild(eng::World& world);

}  // namespace game

#pragma once
#include "engine/nav/NavBuildInput.h"
#include "engine/render/procedural/CityBuilder.h"
#include "game/scene/SceneData.h"

namespace game {

// Height of the walls around the ground that keep the player's leader from walking off the edge.
inline constexpr float BOUNDARY_WALL_HEIGHT = 3.0f;

// What the navigation mesh is built from: the whole ground as walkable, each building a solid.
eng::NavBuildInput CityNavInput(const CityData& city);

// The city as the renderer draws it: ground, streets, squares and buildings in one static mesh.
eng::CityDesc CityDrawing(const CityData& city);

}  // namespace game

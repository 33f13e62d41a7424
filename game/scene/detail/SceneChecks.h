#pragma once
#include "game/scene/SceneData.h"

namespace game::scene_detail {

// The checks that span several fields of a scene whose fields each read well: everything lies on
// the ground, no waypoint or leader start stands inside a building, every waypoint has a way on
// for a car coming from any of its predecessors, each car starts on a link, one player's leader,
// enough colours, skins and names for the leaders. Throws FieldError at the first fault.
void CheckScene(const SceneData& scene);

}  // namespace game::scene_detail

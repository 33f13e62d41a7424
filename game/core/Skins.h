#pragma once
// What a skin is, for the profile that owns skins and for everything that wears or shows them: a
// drawn person style (the "mesh") and a tint over it (the "material"), and a picture for the menus.
#include <glm/vec4.hpp>

#include "engine/render/RenderTypes.h"

namespace game {

using SkinMesh = int;                    // index of a drawn person style
using SkinMaterial = glm::vec4;          // tint over the style, white for its own colours
using SkinPicture = eng::TextureHandle;  // the skin's picture in the menus, drawn from its model

}  // namespace game

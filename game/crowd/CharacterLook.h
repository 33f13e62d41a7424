#pragma once
// How a character of the crowd looks: a skin is one of the drawn person styles (the "mesh") and a
// tint over it (the "material"). Leaders and people wear theirs on the renderer of their child
// "Mesh"; the count above a leader is a 3-D text.
#include <glm/vec4.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/render/scene/Text3D.h"
#include "engine/scene/SceneObject.h"

namespace game {

using SkinMesh = int;                    // index of a drawn person style
using SkinMaterial = glm::vec4;          // tint over the style, white for its own colours
using SkinPicture = eng::TextureHandle;  // the skin's picture in the menus, drawn from its model
using TextLabel3D = eng::Text3D;
using SkinnedMeshRenderer = eng::SkinnedCharacter;

// Dresses the character whose model is the child "Mesh" of `character`.
inline void DressCharacter(eng::SceneObject& character, SkinMesh mesh, const SkinMaterial& material) {
    eng::Transform* model = character.transform.Find("Mesh");
    if (!model) return;
    if (auto* renderer = model->Object().GetComponent<SkinnedMeshRenderer>()) {
        renderer->skin = mesh;
        renderer->tint = material;
    }
}

}  // namespace game

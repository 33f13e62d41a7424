#pragma once
// How a character of the crowd looks: leaders and people wear their skin (game/core/Skins.h) on
// the renderer of their child "Mesh"; the count above a leader is a 3-D text.
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/render/scene/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Skins.h"

namespace game {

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

#pragma once
// Draws one mesh with one material at its object's transform (buildings, cars, props).

#include "engine/render/scene/RenderComponent.h"

namespace eng {

class MeshRenderer : public RenderComponent {
public:
    MeshHandle mesh;
    Material material;
    glm::vec4 tint{1};

    void Submit(DrawContext& context) override;
};

}  // namespace eng

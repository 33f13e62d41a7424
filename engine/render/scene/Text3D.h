#pragma once
// A text label in the world at its object's position, always facing the camera (team counts, names).

#include <string>

#include "engine/render/scene/RenderComponent.h"

namespace eng {

class Text3D : public RenderComponent {
public:
    std::string text;
    glm::vec4 colour{1};
    float characterSize = 1.0f;  // world height of one line
    glm::vec3 offset{0};         // from the object's position, world axes

    void Submit(DrawContext& context) override;
};

}  // namespace eng

#pragma once
// A component that tints everything drawn on its object and below it: the colour of each graphic
// there is multiplied by the tints of all its ancestors' tinting components. Controls use it for
// their pressed and disabled looks, panels for their fades.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class SubtreeTint : public Component {
public:
    virtual glm::vec4 Tint() const = 0;
};

// Fades a panel and everything on it; animation clips drive its alpha for panels that come in
// and go with a fade.
class CanvasGroup : public SubtreeTint {
public:
    float alpha = 1.0f;  // 0 invisible .. 1 as drawn
    // Whether what lies below takes the pointer; a panel faded out by its animation lets it
    // through, so an invisible notice takes no tap meant for what lies under it.
    bool blocksRaycasts = true;

    glm::vec4 Tint() const override { return {1.0f, 1.0f, 1.0f, alpha}; }
};

}  // namespace eng

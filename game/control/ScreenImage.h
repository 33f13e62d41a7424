#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace game {

// An image on the screen overlay as the joystick and the indicators use it. Positions are screen
// pixels (origin bottom-left), the image's pivot sits at its position; the rectangle's local
// points are measured from the pivot. Showing and hiding is the component's enabled flag.
// The UI layer provides the real one; ScreenImageRecord is the plain overlay version.
class ScreenImage : public eng::Component {
public:
    virtual glm::vec3 Position() const = 0;
    virtual void SetPosition(const glm::vec3& screen) = 0;
    virtual void SetEulerAngles(const glm::vec3& degrees) = 0;
    virtual glm::vec4 Color() const = 0;
    virtual void SetColor(const glm::vec4& rgba) = 0;
    // Size of the rectangle in the units of its local points.
    virtual glm::vec2 RectSize() const = 0;
    // Converts a screen point into a local point of the rectangle; false when it cannot (for
    // example a rectangle facing away from the camera).
    virtual bool ScreenPointToLocalPoint(const glm::vec2& screen, glm::vec2& local) const = 0;
};

}  // namespace game

#pragma once
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace game {

// The input vector of a drag at LOCAL (a point of the joystick background, measured from its
// pivot) over a background of SIZE: (2u + 1, 0, 2v − 1) with u, v the point in sizes, cut to
// length 1. With the pivot at the bottom-right corner each axis spans −1..1. Empty when the
// background has no area (the point cannot be measured in sizes).
std::optional<glm::vec3> JoystickDragVector(const glm::vec2& local, const glm::vec2& size);

// The floating on-screen joystick on its touch area (a raycast target on the interface's canvas).
// A press moves the background under the finger, drags steer, a release stops. Each axis falls
// back on its own to the platform's named axis (keyboard, game pad) while the joystick's value
// for it is exactly 0.
class JoysticController : public eng::Component,
                          public eng::IPointerDownHandler,
                          public eng::IDragHandler,
                          public eng::IPointerUpHandler {
public:
    glm::vec3 _inputVector{0.0f};  // x horizontal, z vertical, y 0; length ≤ 1
    // The joystick the player's movement reads; kept for the process, re-taken once its object goes.
    static inline eng::Ref<JoysticController> Instance;
    eng::Ref<eng::Image> ImgBg;  // background; the reference rectangle of the input

    glm::vec3 InputVector() const { return _inputVector; }
    float Horizontal() const;
    float Vertical() const;

    // Pointer handlers of the touch area, called by the UI event system.
    void OnPointerDown(const eng::PointerEventData& pointer) override;
    void OnDrag(const eng::PointerEventData& pointer) override;
    void OnPointerUp(const eng::PointerEventData& pointer) override;

    void OnStart() override;
};

}  // namespace game

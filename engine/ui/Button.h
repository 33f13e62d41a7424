#pragma once
// A pressable control: a tap released over it calls its click listeners, in the order they were
// added. While held it looks pressed (darker, shrunk to 0.95 about its pivot); a button that is
// not interactable is drawn at half alpha and ignores taps. The look covers everything drawn on
// the button's object and below it (its background and its label).

#include <glm/glm.hpp>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/SubtreeTint.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public SubtreeTint, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    static constexpr float PRESSED_SHADE = 0.78f;  // colour factor while held
    static constexpr float PRESSED_SCALE = 0.95f;
    static constexpr float DISABLED_ALPHA = 0.5f;

    bool interactable = true;
    UiEvent<> onClick;

    // Held down by a pointer right now (and interactable when pressed).
    bool IsPressed() const { return pressedBy_ != NOT_PRESSED; }
    glm::vec4 Tint() const override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;

private:
    static constexpr int NOT_PRESSED = -2;  // no pointer has the id -2

    void Release();

    int pressedBy_ = NOT_PRESSED;
    glm::vec3 restScale_{1.0f};  // the rectangle's scale before the press
};

}  // namespace eng

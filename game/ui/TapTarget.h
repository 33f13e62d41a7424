#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/PointerEventData.h"

namespace game {

// A pressable area: a tap released over its object's raycast target raises onClick. The screens'
// buttons are bound through it by removing every listener and adding their own.
class TapTarget : public eng::Component, public eng::IPointerClickHandler {
public:
    eng::Event onClick;
    bool interactable = true;

    void OnPointerClick(const eng::PointerEventData&) override {
        if (interactable && IsActiveAndEnabled()) onClick.Invoke();
    }
};

}  // namespace game

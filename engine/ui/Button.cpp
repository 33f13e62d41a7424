#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

glm::vec4 Button::Tint() const {
    if (!interactable) return {1.0f, 1.0f, 1.0f, DISABLED_ALPHA};
    if (IsPressed()) return {PRESSED_SHADE, PRESSED_SHADE, PRESSED_SHADE, 1.0f};
    return glm::vec4(1.0f);
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (!interactable || IsPressed()) return;  // a second finger on a held button changes nothing
    pressedBy_ = data.pointerId;
    if (auto* rect = GetComponent<RectTransform>()) {
        restScale_ = rect->localScale;
        rect->localScale = restScale_ * PRESSED_SCALE;
    }
}

void Button::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId == pressedBy_) Release();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (interactable) onClick.Invoke();
}

void Button::OnDisable() {
    Release();  // a button switched off mid-press comes back at rest
}

void Button::Release() {
    if (!IsPressed()) return;
    pressedBy_ = NOT_PRESSED;
    if (auto* rect = GetComponent<RectTransform>()) rect->localScale = restScale_;
}

}  // namespace eng

/*
 * Projects the tracked object through the main camera and decides between marker and arrow. On
 * screen, the arrow is disabled and the marker moved; off screen, the arrow is enabled, turned and
 * placed from both the pixel position and the camera-space one.
 */
#include "game/control/Indicator.h"

#include "engine/scene/SceneObject.h"
#include "game/control/IndicatorPlacement.h"

namespace game {

void Indicator::OnStart() {
    obj = &Object();
}

void Indicator::OnDestroy() {
    FadeArrow();
}

void Indicator::FadeArrow() {
    if (!OffScreenSprite) return;
    const glm::vec4 color = OffScreenSprite->Color();
    // Only alpha changes, and only once: PlaceIndicators comes here on each call after the object
    // is gone.
    if (color.a > 0.0f) OffScreenSprite->SetColor({color.r, color.g, color.b, 0.0f});
}

eng::CameraComponent* Indicator::Camera() {
    // A disabled camera counts as gone too, so the search runs again.
    if (!camera_ || !camera_->IsActiveAndEnabled()) camera_ = eng::CameraComponent::Main();
    return camera_.Get();
}

void Indicator::PlaceIndicators() {
    if (!obj) {
        FadeArrow();
        return;
    }
    eng::CameraComponent* camera = Camera();
    // With no main camera, marker and arrow stay as they were.
    if (!camera) return;
    const eng::Camera view = camera->View();
    const glm::vec3 local = view.InverseTransformPoint(obj->transform.Position());
    const glm::vec3 s = view.CameraToScreenPoint(local);
    if (IsOnScreen(s, float(view.pixelWidth), float(view.pixelHeight))) {
        if (OffScreenSprite) OffScreenSprite->SetEnabled(false);
        if (eng::RectTransform* marker = OnScreenSprite ? OnScreenSprite->Rect() : nullptr) marker->SetPosition(s);
        return;
    }
    PlaceOffscreen(view, local, s);
}

void Indicator::PlaceOffscreen(const eng::Camera& view, const glm::vec3& cameraLocal, const glm::vec3& screenpos) {
    eng::RectTransform* rect = OffScreenSprite ? OffScreenSprite->Rect() : nullptr;
    if (!rect) return;
    const ArrowPlacement arrow = PlaceArrow(screenpos, cameraLocal, float(view.pixelWidth), float(view.pixelHeight));
    OffScreenSprite->SetEnabled(true);
    rect->SetLocalEulerAngles({0.0f, 0.0f, arrow.angleZ});  // the canvas never turns: local is the screen's
    rect->SetPosition(arrow.position);
}

}  // namespace game

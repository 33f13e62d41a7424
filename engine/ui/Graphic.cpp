#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"

namespace eng {

RectTransform* Graphic::Rect() const {
    return Object().GetComponent<RectTransform>();
}

bool Graphic::Raycast(const RectFrame& frame, const glm::vec2& screen, const CameraComponent* camera) const {
    return RectangleContainsScreenPoint(frame, screen, camera);
}

}  // namespace eng

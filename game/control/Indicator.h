#pragma once
#include <glm/vec3.hpp>

#include "engine/render/scene/CameraComponent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace eng {
class SceneObject;
}

namespace game {

// Tracks its object on the screen: a marker follows it while it is on screen; otherwise an arrow
// near the screen edge on its side points toward it. Placed every frame by the population
// manager, in every game state. Once the object is gone the arrow is made transparent.
class Indicator : public eng::Component {
public:
    // On the interface's overlay canvas, whose screen is the main camera's: positions are pixels.
    eng::Ref<eng::Image> OnScreenSprite;   // marker
    eng::Ref<eng::Image> OffScreenSprite;  // arrow, drawn pointing up
    eng::Ref<eng::SceneObject> obj;        // the tracked object: the one carrying this, from scene start

    void PlaceIndicators();

    void OnStart() override;
    // The indicator goes with its object; its arrow must not stay drawn at full colour.
    void OnDestroy() override;

private:
    // Places the arrow for the object at CAMERALOCAL in VIEW's own axes, at screen position
    // SCREENPOS (pixels; z = depth in front of the camera).
    void PlaceOffscreen(const eng::Camera& view, const glm::vec3& cameraLocal, const glm::vec3& screenpos);
    void FadeArrow();
    // The main camera, found once and again only after it is gone (the search walks the scene).
    eng::CameraComponent* Camera();

    eng::Ref<eng::CameraComponent> camera_;
};

}  // namespace game

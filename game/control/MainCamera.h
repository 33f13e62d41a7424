#pragma once
#include "engine/render/scene/CameraComponent.h"

namespace game {

// The main camera as the crowd code names it: the engine's camera component, nothing added.
// New code can ask eng::CameraComponent::Main() directly.
class MainCamera : public eng::CameraComponent {
public:
    // The scene's main camera when it is one of these, else null.
    static MainCamera* Current();
};

}  // namespace game

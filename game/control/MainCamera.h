#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace game {

// The main camera: the view the game converts world points through (indicators) and draws with.
// Its pose is its object's transform; lens and pixel size are the fields of `view`.
class MainCamera : public eng::Component {
public:
    eng::Camera view;

    // The scene's first main camera, or null.
    static MainCamera* Current();
    // The view with its pose refreshed from the object's transform.
    const eng::Camera& View();
};

}  // namespace game

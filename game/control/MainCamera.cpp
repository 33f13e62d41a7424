/*
 * Narrows the engine's main camera with a checked cast.
 */
#include "game/control/MainCamera.h"

namespace game {

MainCamera* MainCamera::Current() {
    return dynamic_cast<MainCamera*>(eng::CameraComponent::Main());
}

}  // namespace game

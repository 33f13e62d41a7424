#include "game/control/MainCamera.h"

#include "engine/scene/World.h"

namespace game {

MainCamera* MainCamera::Current() {
    eng::World* world = eng::World::CurrentOrNull();
    return world ? world->FindFirstOfType<MainCamera>() : nullptr;
}

const eng::Camera& MainCamera::View() {
    view.position = GetTransform().Position();
    view.rotation = GetTransform().Rotation();
    return view;
}

}  // namespace game

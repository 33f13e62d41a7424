#pragma once
#include "app/CommandLine.h"
#include "game/core/GameStatManager.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace app {

// Taps the middle of OBJECT's rectangle as a finger would: a press and a release in the next
// frame's input, which the event system hands to whatever lies on top there. False, and nothing
// pushed, when the object is not shown or has no rectangle.
bool TapMiddle(const eng::SceneObject& object);

// The menu's start button of MODE, when the menu is shown.
eng::SceneObject* MenuStartButton(enMatchMode mode);
// The restart button of the end screen shown, if any.
eng::SceneObject* ShownRestartButton(eng::World& world);

// Taps the start button of MODE and runs frames with STEP until the match has begun (the classic
// loading bar takes a few seconds); false when the menu has no such button or the match did not
// begin within a minute of frames.
template <class StepFrame>
bool StartFromMenu(enMatchMode mode, StepFrame step) {
    eng::SceneObject* button = MenuStartButton(mode);
    if (!button || !TapMiddle(*button)) return false;
    for (int f = 0; f < 3600; ++f) {
        step();
        if (game::GameStatManager::Instance()->curGameState == game::enGameState::GAME) return true;
    }
    return false;
}

}  // namespace app

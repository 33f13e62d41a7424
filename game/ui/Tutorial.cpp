#include "game/ui/Tutorial.h"

#include "engine/scene/SceneObject.h"

namespace game {

// The guided steps arrive with the tutorial screens.
void Tutorial::StartTutor() {}
void Tutorial::StopingAll() {}
void Tutorial::ClickOnButton() {}

void Tutorial::HideTutor() {
    if (armatureComponent) armatureComponent->Object().SetActive(false);
}

}  // namespace game

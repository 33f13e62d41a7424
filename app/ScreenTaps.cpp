/*
 * Finds the buttons autoplay needs and presses them through the input queue instead of calling
 * their handlers, so a tap meets whatever covers the button. The finders answer null for a button
 * that is not showing, and callers check that before they pass the object to TapMiddle.
 */
#include "app/ScreenTaps.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Menu.h"
#include "game/ui/UtilitieRestart.h"

namespace app {

constexpr int AUTOPILOT_FINGER = 7;  // a finger of its own, apart from the joystick's

bool TapMiddle(const eng::SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    const auto* rect = object.GetComponent<eng::RectTransform>();
    if (!rect) return false;
    const eng::RectFrame frame = rect->Frame();
    const glm::vec2 middle = frame.Point((frame.Min() + frame.Max()) * 0.5f);
    eng::Input::PushPointer({eng::enPointerPhase::DOWN, AUTOPILOT_FINGER, middle});
    // Released at the very point of the press, so the pointer does not travel.
    eng::Input::PushPointer({eng::enPointerPhase::UP, AUTOPILOT_FINGER, middle});
    return true;
}

eng::SceneObject* MenuStartButton(enMatchMode mode) {
    game::Menu* menu = game::Menu::Instance();
    eng::Button* button = (mode == enMatchMode::SOLO ? menu->startSolo : menu->startButton).Get();
    return button && button->Object().ActiveInHierarchy() ? &button->Object() : nullptr;
}

eng::SceneObject* ShownRestartButton(eng::World& world) {
    // The first active restart button wins; those on hidden screens are passed over.
    for (game::UtilitieRestart* restart : world.FindAllOfType<game::UtilitieRestart>())
        if (restart->Object().ActiveInHierarchy()) return &restart->Object();
    return nullptr;
}

}  // namespace app

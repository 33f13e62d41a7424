/*
 * Works out a swipe from an object's rectangle and pushes its four pointer events in one call,
 * without waiting for a frame.
 */
#include "app/ScreenSwipes.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace app {

constexpr int SWIPE_FINGER = 8;  // apart from the joystick's fingers and the taps'

bool SwipeMiddle(const eng::SceneObject& object, float dx) {
    if (!object.ActiveInHierarchy()) return false;
    const auto* rect = object.GetComponent<eng::RectTransform>();
    if (!rect) return false;
    const eng::RectFrame frame = rect->Frame();
    const glm::vec2 middle = (frame.Min() + frame.Max()) * 0.5f;
    eng::Input::PushPointer({eng::enPointerPhase::DOWN, SWIPE_FINGER, frame.Point(middle)});
    // The offset is added before frame.Point, so DX counts in the rectangle's own units: -160
    // gives moves to -80 and then -160 from the middle.
    eng::Input::PushPointer({eng::enPointerPhase::MOVE, SWIPE_FINGER, frame.Point(middle + glm::vec2(dx * 0.5f, 0))});
    const glm::vec2 end = frame.Point(middle + glm::vec2(dx, 0.0f));
    eng::Input::PushPointer({eng::enPointerPhase::MOVE, SWIPE_FINGER, end});
    eng::Input::PushPointer({eng::enPointerPhase::UP, SWIPE_FINGER, end});
    return true;
}

}  // namespace app

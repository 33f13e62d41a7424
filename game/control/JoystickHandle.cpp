/*
 * Places its own rectangle from the registered joystick's input, in half-sizes of the background:
 * at width 200, an input x of 0.5 gives 50. It does nothing until a joystick with a background is
 * registered.
 */
#include "game/control/JoystickHandle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/control/JoysticController.h"

namespace game {

void JoystickHandle::OnLateFrame() {
    auto* rect = GetComponent<eng::RectTransform>();
    const JoysticController* joystick = JoysticController::Instance.Get();
    eng::RectTransform* background = joystick && joystick->ImgBg ? joystick->ImgBg->Rect() : nullptr;
    if (!rect || !background) return;
    const glm::vec3 input = joystick->InputVector();
    const glm::vec2 half = background->Size() * 0.5f;
    rect->anchoredPosition = {input.x * half.x, input.z * half.y, 0.0f};
}

}  // namespace game

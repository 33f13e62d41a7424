#pragma once
#include "engine/scene/Component.h"

namespace game {

// The joystick's knob: an image inside the background, anchored at its centre, that shows the
// current input. The input is 0 at the background's centre and ±1 at its edges, so the knob sits
// under the finger while the finger is inside the background and at its rim beyond.
class JoystickHandle : public eng::Component {
public:
    void OnLateFrame() override;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Canvas;
}

namespace game {

// Shows the playing canvas (the joystick, the leaders' markers and arrows, the player's marker)
// only while a match is played: on the menu and under the end screens they would sit among the
// buttons. The canvas is switched, not its objects, so the joystick keeps its place and its
// registration while hidden.
class PlayCanvas : public eng::Component {
public:
    eng::Ref<eng::Canvas> canvas;

    void OnFrame() override;
};

}  // namespace game

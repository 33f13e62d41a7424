#pragma once
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace eng {
class Button;
}

namespace game {

// A restart button: a tap reloads the scene (nothing stored is touched). The end screens are
// left through it.
class UtilitieRestart : public eng::Component {
public:
    void OnStart() override;

private:
    eng::Ref<eng::Button> buttonRestart_;
};

// A full reset: a tap deletes every stored key, whatever its prefix, and reloads the scene.
class ButtonReset : public eng::Component {
public:
    void OnStart() override;
};

// Hides a panel whose controller has the bool "Show", half a second of real time after Hide().
class HideInformationComponent : public eng::Component {
public:
    void Hide();
};

}  // namespace game

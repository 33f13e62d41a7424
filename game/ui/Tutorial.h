#pragma once
#include "engine/scene/Component.h"
#include "game/core/MatchScreens.h"

namespace game {

// The first-start tutorial: a sequence of guided steps with a tutor character.
class Tutorial : public eng::Component, public ITutorSteps {
public:
    eng::Ref<eng::Component> armatureComponent;  // the animated tutor figure

    void StartTutor() override;
    void StopingAll() override;
    void HideTutor() override;
    // Told of every tap on the menu's buttons; a step waiting for a tap moves on.
    void ClickOnButton();
};

}  // namespace game

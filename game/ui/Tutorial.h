#pragma once
#include "engine/scene/Component.h"

namespace game {

// The first-start tutorial: a sequence of guided steps with a tutor character.
class Tutorial : public eng::Component {
public:
    eng::Ref<eng::Component> armatureComponent;  // the animated tutor figure

    void StartTutor();
    void StopingAll();
};

}  // namespace game

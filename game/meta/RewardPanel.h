#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng

namespace game {

class Roulete;

// On the roulette's reward panel: where its parts are. The roulette does the work.
class RewardPanel : public eng::Component {
public:
    eng::Ref<eng::SceneObject> rouletePanel;
    eng::Ref<Roulete> roulete;
    eng::Ref<eng::Button> nextButton;
    eng::Ref<eng::Button> playButton;
    eng::Ref<eng::Button> againSpinButton;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
class SkinnedCharacter;
}  // namespace eng

namespace game {

// Shows the "Running" flag of the nearest animator up the hierarchy (the crowd and the player's
// movement switch it) as the drawn character's run or idle clip, after every frame hook has run.
class RunningClip : public eng::Component {
public:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    eng::Ref<eng::SkinnedCharacter> drawn_;
    eng::Ref<eng::Animator> animator_;
};

}  // namespace game

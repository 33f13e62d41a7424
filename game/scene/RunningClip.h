#pragma once
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
}  // namespace eng

namespace game {

// Shows the "Running" flag of the nearest animator up the hierarchy (the crowd and the player's
// movement switch it) as the drawn character's run or idle clip. The character asks when it is
// drawn, after every frame hook has run; a run that draws nothing pays nothing. It answers while
// it would run frame hooks: from its start, while enabled and active.
class RunningClip : public eng::Component, public eng::PersonClipSource {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    eng::enPersonClip DrawnClip(eng::enPersonClip showing) const override;

private:
    void Answer(bool on);

    eng::Ref<eng::SkinnedCharacter> drawn_;
    eng::Ref<eng::Animator> animator_;
    bool started_ = false;
};

}  // namespace game

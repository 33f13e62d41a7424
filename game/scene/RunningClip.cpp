#include "game/scene/RunningClip.h"

#include "engine/anim/Animator.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {
const eng::AnimParamKey RUNNING("Running");
}  // namespace

void RunningClip::OnCreate() {
    drawn_ = GetComponent<eng::SkinnedCharacter>();
    for (eng::Transform* t = &GetTransform(); t && !animator_; t = t->Parent())
        animator_ = t->Object().GetComponent<eng::Animator>();
}

void RunningClip::OnLateFrame() {
    eng::SkinnedCharacter* drawn = drawn_.Get();
    const eng::Animator* animator = animator_.Get();
    if (drawn && animator) drawn->SetClip(animator->GetBool(RUNNING) ? eng::enPersonClip::RUN : eng::enPersonClip::IDLE);
}

}  // namespace game

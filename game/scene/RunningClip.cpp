/*
 * Registers itself as a character's clip source while active and answers each request from the
 * animator's running flag.
 */
#include "game/scene/RunningClip.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/control/RunningFlag.h"

namespace game {
void RunningClip::OnCreate() {
    drawn_ = GetComponent<eng::SkinnedCharacter>();
    // Starts at the object itself and stops at the first animator found.
    for (eng::Transform* t = &GetTransform(); t && !animator_; t = t->Parent())
        animator_ = t->Object().GetComponent<eng::Animator>();
}

void RunningClip::OnStart() {
    started_ = true;
    Answer(true);
}

void RunningClip::OnEnable() {
    // Before the start nothing is registered here; OnStart does it.
    if (started_) Answer(true);
}

void RunningClip::OnDisable() {
    Answer(false);
}

void RunningClip::Answer(bool on) {
    if (eng::SkinnedCharacter* drawn = drawn_.Get()) drawn->SetClipSource(on ? this : nullptr);
}

eng::enPersonClip RunningClip::DrawnClip(eng::enPersonClip showing) const {
    const eng::Animator* animator = animator_.Get();
    // Without an animator the clip already showing is kept.
    if (!animator) return showing;
    return animator->GetBool(RUNNING) ? eng::enPersonClip::RUN : eng::enPersonClip::IDLE;
}

}  // namespace game

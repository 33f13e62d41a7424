/*
 * Turns the animator's current state and time into a rectangle pose and a fade. Each pose is
 * computed from the stored rest values, not from the previous frame's result, so offsets and
 * factors do not build up. The rest pose must therefore be captured before the first write to the
 * rectangle.
 */
#include "engine/ui/AnimatedPanel.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubtreeTint.h"

namespace eng {

void AnimatedPanel::SetRestPose() {
    if (const RectTransform* rect = GetComponent<RectTransform>()) {
        restPosition_ = glm::vec2(rect->anchoredPosition);
        restScale_ = glm::vec2(rect->localScale);
        restKnown_ = true;
    }
}

void AnimatedPanel::OnStart() {
    if (!restKnown_) SetRestPose();
}

void AnimatedPanel::Pose() {
    const Animator* animator = GetComponent<Animator>();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!animator || !animator->Controller() || animator->CurrentStateIndex() < 0 || !rect) return;
    // Pose is public and may run before OnStart; reading the rest pose later would capture an
    // already animated rectangle.
    if (!restKnown_) SetRestPose();
    const AnimationClip& clip = animator->Controller()->State(animator->CurrentStateIndex()).clip;
    // A clip that does not loop holds its end: normalized time 1.4 on a 2 second clip samples at 2
    // seconds.
    const float seconds =
        (clip.loop ? animator->ClipPhase() : std::min(animator->NormalizedTime(), 1.0f)) * clip.length;
    const auto value = [&](enAnimProperty property, float rest) {
        const PropertyCurve* curve = clip.FindCurve(property);
        return curve ? curve->Sample(seconds) : rest;
    };
    rect->anchoredPosition.x = restPosition_.x + value(enAnimProperty::POSITION_X, 0.0f);
    rect->anchoredPosition.y = restPosition_.y + value(enAnimProperty::POSITION_Y, 0.0f);
    rect->localScale.x = restScale_.x * value(enAnimProperty::SCALE_X, 1.0f);
    rect->localScale.y = restScale_.y * value(enAnimProperty::SCALE_Y, 1.0f);
    CanvasGroup* group = GetComponent<CanvasGroup>();
    const PropertyCurve* fade = clip.FindCurve(enAnimProperty::ALPHA);
    if (!group && fade) group = Object().AddComponent<CanvasGroup>();
    // Once a group exists, every pose sets its alpha, back to 1 when the clip has no fade, so a
    // value set elsewhere does not last.
    if (group) {
        group->alpha = fade ? std::clamp(fade->Sample(seconds), 0.0f, 1.0f) : 1.0f;
        group->blocksRaycasts = group->alpha > 0.0f;  // faded out, it takes no tap
    }
}

}  // namespace eng

/*
 * Builds keyframed clips from alpha, scale and position curves, then joins them into state
 * machines for windows, toggled notices and a countdown. The clip functions return plain values,
 * so a controller can alter its copy before handing it to a state. States and parameters are tied
 * together by name, and each condition in a chain belongs to the transition written just before
 * it.
 */
#include "engine/ui/PanelAnimations.h"

#include <cassert>
#include <utility>

#include "engine/anim/AnimatorControllerBuilder.h"

namespace eng::panel_motion {

namespace {

// The clip's length is also the time of the last key, so the fade ends exactly with the clip. The
// ease sits on the key that closes the segment.
AnimationClip Fade(const char* name, float seconds, float from, float to, enEase ease) {
    return AnimationClip::Once(name, seconds).Curve(enAnimProperty::ALPHA, {{0.0f, from}, {seconds, to, ease}});
}

// Takes the finished chain and moves the controller out of the build result, which is spent
// afterwards.
AnimatorControllerPtr Built(const AnimatorControllerBuilder& builder) {
    AnimatorControllerBuildResult built = builder.Build();
    assert(built && "a stock interface controller failed to build");
    return std::move(built).Value();
}

}  // namespace

// Both axes get the same keys, so the window keeps its proportions: 0.9 at 0 s to 1 at 0.25 s by
// default.
AnimationClip ShowClip(float seconds) {
    const float s0 = SHOW_FROM_SCALE;
    return Fade("show", seconds, 0.0f, 1.0f, enEase::EASE_OUT)
        .Curve(enAnimProperty::SCALE_X, {{0.0f, s0}, {seconds, 1.0f, enEase::EASE_OUT}})
        .Curve(enAnimProperty::SCALE_Y, {{0.0f, s0}, {seconds, 1.0f, enEase::EASE_OUT}});
}

// Starts from the values ShowClip ends on, so hiding a fully shown window begins without a jump.
AnimationClip HideClip(float seconds) {
    const float s0 = SHOW_FROM_SCALE;
    return Fade("hide", seconds, 1.0f, 0.0f, enEase::EASE_IN)
        .Curve(enAnimProperty::SCALE_X, {{0.0f, 1.0f}, {seconds, s0, enEase::EASE_IN}})
        .Curve(enAnimProperty::SCALE_Y, {{0.0f, 1.0f}, {seconds, s0, enEase::EASE_IN}});
}

// Position keys are relative to the panel's place: an offset of (0, 80) runs y from 80 to 0, and
// alpha is 0 while the panel is farthest out.
AnimationClip SlideInClip(const glm::vec2& offset, float seconds) {
    return Fade("slide in", seconds, 0.0f, 1.0f, enEase::EASE_OUT)
        .Curve(enAnimProperty::POSITION_X, {{0.0f, offset.x}, {seconds, 0.0f, enEase::EASE_OUT}})
        .Curve(enAnimProperty::POSITION_Y, {{0.0f, offset.y}, {seconds, 0.0f, enEase::EASE_OUT}});
}

AnimationClip SlideOutClip(const glm::vec2& offset, float seconds) {
    return Fade("slide out", seconds, 1.0f, 0.0f, enEase::EASE_IN)
        .Curve(enAnimProperty::POSITION_X, {{0.0f, 0.0f}, {seconds, offset.x, enEase::EASE_IN}})
        .Curve(enAnimProperty::POSITION_Y, {{0.0f, 0.0f}, {seconds, offset.y, enEase::EASE_IN}});
}

// First and last keys are equal, so the loop wraps without a jump. The defaults give scale 1 at 0
// s, 1.12 at 0.25 s and 1 at 0.5 s.
AnimationClip PulseClip(float peak, float period) {
    const std::vector<Keyframe> beat{
        {0.0f, 1.0f}, {period * 0.5f, peak, enEase::EASE_IN_OUT}, {period, 1.0f, enEase::EASE_IN_OUT}};
    return AnimationClip::Looping("pulse", period)
        .Curve(enAnimProperty::SCALE_X, beat)
        .Curve(enAnimProperty::SCALE_Y, beat);
}

// No transition leads back to Idle: after the first trigger the window stays in Show or Hide.
AnimatorControllerPtr WindowController() {
    return Built(AnimatorController::Builder("window")
                     .Trigger("Show")
                     .Trigger("Hide")
                     .State("Idle", AnimationClip::Once("idle", 1.0f))
                     .State("Show", ShowClip())
                     .State("Hide", HideClip())
                     .AnyTransition("Show")
                     .WhenTrigger("Show")
                     .AllowToSelf()
                     .AnyTransition("Hide")
                     .WhenTrigger("Hide"));
}

// Hidden is only a starting state. Hiding ends in the same pose and goes straight to Shown, even
// halfway through the slide out.
AnimatorControllerPtr ToggleController(const glm::vec2& offset) {
    // Hidden holds the slid-out pose: the end of the slide out, from its first frame.
    AnimationClip hidden = SlideOutClip(offset);
    hidden.name = "hidden";
    // Each slide-out curve has two keys, so one remains: alpha loses {0, 1} and keeps {0.2, 0}.
    // With the first key left in, Hidden would start visible and slide away.
    for (PropertyCurve& c : hidden.curves) c.keys.erase(c.keys.begin());
    return Built(AnimatorController::Builder("toggle")
                     .Bool("Show")
                     .State("Hidden", std::move(hidden))
                     .State("Shown", SlideInClip(offset))
                     .State("Hiding", SlideOutClip(offset))
                     .Transition("Hidden", "Shown")
                     .WhenBool("Show", true)
                     .Transition("Shown", "Hiding")
                     .WhenBool("Show", false)
                     .Transition("Hiding", "Shown")
                     .WhenBool("Show", true));
}

// Warn is entered only from Idle, so if "Show" is already true during the drop, the pulse waits
// for In to finish.
AnimatorControllerPtr TimerController(const glm::vec2& offset) {
    return Built(AnimatorController::Builder("timer")
                     .Trigger("ShowTimer")
                     .Bool("Show")
                     .State("Idle", AnimationClip::Once("idle", 1.0f))
                     .State("In", SlideInClip(offset, 0.35f))
                     .State("Warn", PulseClip())
                     .AnyTransition("In")
                     .WhenTrigger("ShowTimer")
                     .Transition("In", "Idle")
                     .ExitTime(1.0f)
                     .Transition("Idle", "Warn")
                     .WhenBool("Show", true)
                     .Transition("Warn", "Idle")
                     .WhenBool("Show", false));
}

}  // namespace eng::panel_motion

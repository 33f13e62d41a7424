#pragma once
// The interface's stock motions and the controllers that play them, for objects posed by an
// AnimatedPanel. Windows come in with a quick ease-out scale-up and fade and leave the reverse
// way; notices slide and fade in and out; the countdown drops in and pulses in its last seconds.

#include <glm/glm.hpp>

#include "engine/anim/AnimatorController.h"

namespace eng::panel_motion {

constexpr float SHOW_SECONDS = 0.25f;
constexpr float HIDE_SECONDS = 0.2f;
constexpr float SHOW_FROM_SCALE = 0.9f;  // a window grows from this to its size while fading in

// Scale SHOW_FROM_SCALE -> 1 and alpha 0 -> 1, easing out; Hide is the reverse, easing in.
AnimationClip ShowClip(float seconds = SHOW_SECONDS);
AnimationClip HideClip(float seconds = HIDE_SECONDS);
// From OFFSET (canvas units from its place) to its place with a fade in, or back out.
AnimationClip SlideInClip(const glm::vec2& offset, float seconds = SHOW_SECONDS);
AnimationClip SlideOutClip(const glm::vec2& offset, float seconds = HIDE_SECONDS);
// A looping beat: scale 1 -> PEAK -> 1 every PERIOD seconds.
AnimationClip PulseClip(float peak = 1.12f, float period = 0.5f);

// Triggers "Show" and "Hide". States: "Idle" (at rest, the default), "Show", "Hide"; either
// trigger plays its state from any other ("Show" also restarts itself), and the pose holds at
// the clip's end.
AnimatorControllerPtr WindowController();
// Bool "Show": "Hidden" (the default, slid out by OFFSET and transparent) and "Shown".
AnimatorControllerPtr ToggleController(const glm::vec2& offset);
// Trigger "ShowTimer" drops the countdown in from OFFSET ("In", then "Idle"); bool "Show"
// makes it pulse ("Warn") until it goes false. The default state is "Idle", at rest: a
// countdown switched on without the trigger is simply there.
AnimatorControllerPtr TimerController(const glm::vec2& offset);

}  // namespace eng::panel_motion

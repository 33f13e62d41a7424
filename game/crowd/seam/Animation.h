#pragma once
// Forwards to the engine's animator, which has landed. Kept only for code that still includes this
// path; include "engine/anim/Animator.h" and name eng::Animator instead.
#include "engine/anim/Animator.h"

namespace game {
using eng::Animator;
using eng::AnimatorController;
using eng::AnimatorControllerPtr;
}  // namespace game

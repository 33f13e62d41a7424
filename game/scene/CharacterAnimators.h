#pragma once
#include "engine/anim/AnimatorController.h"

namespace game {

// The characters' animation controllers. Each has the boolean "Running" that the crowd and the
// player's movement switch: idle while false, the run clip while true. A neutral person strolls
// (a slower run), a team member and a leader run; leaders also have "Dance" for the menus.
struct CharacterAnimators {
    eng::AnimatorControllerPtr neutralAnimator;
    eng::AnimatorControllerPtr zombieAnimator;
    eng::AnimatorControllerPtr leaderAnimator;
};

// Made once per process; every scene load shares them.
const CharacterAnimators& SceneAnimators();

}  // namespace game

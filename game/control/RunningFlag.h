#pragma once
#include "engine/anim/AnimParamKey.h"

namespace game {

// The flag every character's animation controller has: on while the character runs, off while it
// stands. The crowd, the player's movement and the drawn clip switch or read it every frame.
inline const eng::AnimParamKey RUNNING{"Running"};

}  // namespace game

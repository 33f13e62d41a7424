#pragma once
// Procedural animation clips of the people: each is a pose as a function of time, evaluated per
// person per frame on the CPU and applied to the limbs by the vertex shader.

#include <cstdint>

#include "engine/render/RenderTypes.h"

namespace eng {

enum class enPersonClip : uint8_t { IDLE, RUN, DANCE, SHOW };

// Pose at `time` seconds into the clip. `phase` (0..1) offsets the cycle so a crowd does not move in
// lock step; `speed` scales the cycle rate (1 = the clip's own pace).
PersonPose EvaluatePersonClip(enPersonClip clip, float time, float phase = 0.0f, float speed = 1.0f);

// Seconds of one full cycle of the clip at speed 1.
float PersonClipPeriod(enPersonClip clip);

}  // namespace eng

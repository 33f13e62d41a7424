#pragma once
// Keyframes of one animated property of a clip, for things posed straight from a clip's time
// (interface panels) rather than by drawing code. Values between two keys follow the later
// key's easing; before the first key and after the last the end values hold.

#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// What a curve drives. Positions are offsets from the resting place, scales factors of the
// resting scale, alpha the opacity of everything drawn below (0..1).
enum class enAnimProperty : uint8_t { SCALE_X, SCALE_Y, POSITION_X, POSITION_Y, ALPHA };

enum class enEase : uint8_t {
    LINEAR,
    EASE_OUT,     // fast start, soft landing (cubic)
    EASE_IN,      // soft start, fast end (cubic)
    EASE_IN_OUT,  // soft at both ends (smooth step)
};

struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    float value = 0.0f;
    enEase ease = enEase::LINEAR;  // how the value comes to this key from the one before
};

struct PropertyCurve {
    enAnimProperty property = enAnimProperty::ALPHA;
    std::vector<Keyframe> keys;  // in rising time

    float Sample(float seconds) const;
};

// The eased fraction of a step, U in 0..1.
float Eased(enEase ease, float u);

}  // namespace eng

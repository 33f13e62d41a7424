/*
 * Evaluates a keyframed curve at a time in seconds by finding the two keys around it and blending
 * their values with the later key's easing.
 */
#include "engine/anim/PropertyCurve.h"

#include <algorithm>

namespace eng {

float Eased(enEase ease, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    switch (ease) {
        case enEase::LINEAR:
            return u;
        case enEase::EASE_OUT: {
            const float v = 1.0f - u;
            return 1.0f - v * v * v;
        }
        case enEase::EASE_IN:
            return u * u * u;
        case enEase::EASE_IN_OUT:
            return u * u * (3.0f - 2.0f * u);
    }
    return u;
}

float PropertyCurve::Sample(float seconds) const {
    if (keys.empty()) return 0.0f;
    if (!(seconds > keys.front().time)) return keys.front().value;  // NaN holds the start too
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (seconds > b.time) continue;
        const float span = b.time - a.time;
        const float u = span > 0.0f ? (seconds - a.time) / span : 1.0f;
        // With keys of value 0 at 0 s and 10 at 2 s, the latter EASE_IN, 1 s gives u 0.5, eased
        // 0.125, value 1.25.
        return a.value + (b.value - a.value) * Eased(b.ease, u);
    }
    return keys.back().value;
}

}  // namespace eng

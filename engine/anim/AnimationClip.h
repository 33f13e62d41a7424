#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/PropertyCurve.h"

namespace eng {

// A call into a component of the animated object when the clip passes a point of its timeline.
struct AnimationEvent {
    float normalizedTime = 0.0f;  // 0 = clip start, 1 = clip end
    std::string method;           // name the receiving component registered
    int intArgument = 0;          // passed to the receiver; 0 when the event has none
    int methodIndex = -1;         // filled in when the controller is built
};

// What a state plays: a named clip the renderer poses from, its length and whether it loops.
// Characters' clips carry no keyframes: drawing code maps the name and phase to a pose. Clips
// of interface panels carry curves of the properties they move.
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds of one pass at speed 1; must be above 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time when the controller is built
    std::vector<PropertyCurve> curves;   // at most one a property

    static AnimationClip Looping(std::string clipName, float seconds) {
        return {std::move(clipName), seconds, true, {}};
    }
    static AnimationClip Once(std::string clipName, float seconds) { return {std::move(clipName), seconds, false, {}}; }

    AnimationClip& Event(float normalizedTime, std::string method, int intArgument = 0) {
        events.push_back({normalizedTime, std::move(method), intArgument, -1});
        return *this;
    }
    AnimationClip& Curve(enAnimProperty property, std::vector<Keyframe> keys) {
        curves.push_back({property, std::move(keys)});
        return *this;
    }
    // The curve of PROPERTY, or null.
    const PropertyCurve* FindCurve(enAnimProperty property) const {
        for (const PropertyCurve& c : curves)
            if (c.property == property) return &c;
        return nullptr;
    }
};

}  // namespace eng

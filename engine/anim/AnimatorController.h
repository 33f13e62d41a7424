#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimParamKey.h"
#include "engine/anim/AnimationClip.h"

namespace eng {

enum class enAnimParamKind : uint8_t { BOOL, TRIGGER, INT, FLOAT };

// A parameter value. Bools, triggers and ints live in i (0 or 1 for the first two), floats in f.
struct AnimValue {
    int32_t i = 0;
    float f = 0.0f;
};

struct AnimParam {
    std::string name;
    enAnimParamKind kind = enAnimParamKind::BOOL;
    AnimValue defaultValue;
};

enum class enAnimCompare : uint8_t { GREATER, LESS, EQUALS, NOT_EQUAL };

// One test a transition makes of a parameter. Parameters are held by index into the controller.
struct AnimCondition {
    enum class enMode : uint8_t { IS_TRUE, IS_FALSE, TRIGGER_SET, INT_COMPARE, FLOAT_COMPARE };
    enMode mode = enMode::IS_TRUE;
    enAnimCompare compare = enAnimCompare::GREATER;
    int16_t parameter = 0;
    int32_t intThreshold = 0;
    float floatThreshold = 0.0f;
};

// A move from one state (or from any state) to another, taken at the first frame in which every
// condition holds and, with an exit time, the state's normalized time has reached it. Taking it
// consumes the triggers its conditions test.
struct AnimTransition {
    static constexpr int16_t ANY_STATE = -1;
    int16_t from = ANY_STATE;
    int16_t to = 0;
    uint16_t firstCondition = 0;
    uint16_t conditionCount = 0;
    float exitTime = -1.0f;  // normalized time of the source state; below 0 = none
    float offset = 0.0f;     // normalized time the target state starts at
    bool toSelf = false;     // an any-state transition may restart the state it leaves
};

struct AnimState {
    std::string name;
    AnimationClip clip;
    uint16_t firstTransition = 0;  // its own transitions, after the any-state ones
    uint16_t transitionCount = 0;
};

class AnimatorControllerBuilder;

// The shared, immutable description of a state machine: parameters with defaults, states with
// clips, transitions and the event method names they call. Many Animators share one through a
// shared_ptr; build one with AnimatorController::Builder. Names are resolved to indices at build
// time, so running it compares no strings.
class AnimatorController {
public:
    using Builder = AnimatorControllerBuilder;

    const std::string& Name() const { return name_; }

    int ParameterCount() const { return static_cast<int>(params_.size()); }
    const AnimParam& Parameter(int index) const { return params_[index]; }
    int FindParameter(std::string_view name) const;  // -1 when there is none
    // The key number of the first parameter when that is a bool, else NO_KEY (no key has it):
    // animators read and write that one without a search.
    static constexpr uint32_t NO_KEY = ~0u;
    uint32_t FirstBoolKey() const { return firstBoolKey_; }
    int FindParameter(const AnimParamKey& key) const {
        for (std::size_t i = 0; i < paramIds_.size(); ++i)
            if (paramIds_[i] == key.Id()) return static_cast<int>(i);
        return -1;
    }

    int StateCount() const { return static_cast<int>(states_.size()); }
    const AnimState& State(int index) const { return states_[index]; }
    int FindState(std::string_view name) const;  // -1 when there is none
    int DefaultState() const { return defaultState_; }

    std::span<const AnimTransition> AnyStateTransitions() const {
        return {transitions_.data(), anyStateTransitionCount_};
    }
    std::span<const AnimTransition> TransitionsFrom(int state) const {
        const AnimState& s = states_[state];
        return {transitions_.data() + s.firstTransition, s.transitionCount};
    }
    std::span<const AnimCondition> Conditions(const AnimTransition& t) const {
        return {conditions_.data() + t.firstCondition, t.conditionCount};
    }

    // Distinct event method names; AnimationEvent::methodIndex points into this list.
    const std::vector<std::string>& EventMethods() const { return eventMethods_; }

    // Warn-once bookkeeping for misuse by whoever runs this controller (a missing event
    // receiver, an unknown parameter). True the first time a given key is seen.
    bool FirstComplaint(std::string_view key) const;

private:
    friend class AnimatorControllerBuilder;
    AnimatorController() = default;

    std::string name_;
    std::vector<AnimParam> params_;
    std::vector<uint32_t> paramIds_;  // AnimParamKey numbers of params_' names, searched by key
    uint32_t firstBoolKey_ = NO_KEY;
    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;  // any-state ones first, then grouped by source state
    std::vector<AnimCondition> conditions_;
    std::vector<std::string> eventMethods_;
    std::size_t anyStateTransitionCount_ = 0;
    int defaultState_ = 0;
    mutable std::vector<std::string> complaints_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace eng

#include "engine/anim/AnimatorControllerBuilder.h"

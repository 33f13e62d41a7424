/*
 * Collects the declaration of an animator state machine call by call and turns it into an
 * immutable controller whose names have become indices. The declaring calls only append to lists
 * and note the first misuse, so a chain never stops halfway. Build then reports that misuse or
 * copies the lists, resolves names, sorts events and lays transitions and conditions out in flat
 * arrays. When, exit time, offset and event calls change the last declared item, so their order in
 * the chain matters.
 */
#include "engine/anim/AnimatorControllerBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

const char* KindName(enAnimParamKind kind) {
    switch (kind) {
        case enAnimParamKind::BOOL:
            return "bool";
        case enAnimParamKind::TRIGGER:
            return "trigger";
        case enAnimParamKind::INT:
            return "int";
        case enAnimParamKind::FLOAT:
            return "float";
    }
    return "?";
}

// Gives the parameter kind a condition mode can read. Build compares it with the declared kind, so
// a float test can't end up reading the integer half of a value.
enAnimParamKind KindTested(AnimCondition::enMode mode) {
    switch (mode) {
        case AnimCondition::enMode::IS_TRUE:
        case AnimCondition::enMode::IS_FALSE:
            return enAnimParamKind::BOOL;
        case AnimCondition::enMode::TRIGGER_SET:
            return enAnimParamKind::TRIGGER;
        case AnimCondition::enMode::INT_COMPARE:
            return enAnimParamKind::INT;
        case AnimCondition::enMode::FLOAT_COMPARE:
            return enAnimParamKind::FLOAT;
    }
    return enAnimParamKind::BOOL;
}

// Both ends count as inside; NaN and the infinities do not.
bool InUnitRange(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= 1.0f;
}

}  // namespace

// Keeps only the first message, since later ones are often consequences of it. Inside this class
// the name hides eng::Fail, which is why Build spells out the namespace.
void AnimatorControllerBuilder::Fail(std::string message) {
    if (firstError_.empty()) firstError_ = std::move(message);
}

// All four parameter kinds end here and share one namespace, so a bool and an int can't have the
// same name. A faulty parameter is still added; the noted error makes Build refuse the whole
// controller.
AnimatorControllerBuilder& AnimatorControllerBuilder::Param(std::string name, enAnimParamKind kind, AnimValue value) {
    if (name.empty()) Fail("a parameter has an empty name");
    for (const AnimParam& p : params_)
        if (p.name == name) Fail("parameter \"" + name + "\" is declared twice");
    params_.push_back({std::move(name), kind, value});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool defaultValue) {
    return Param(std::move(name), enAnimParamKind::BOOL, {defaultValue ? 1 : 0, 0.0f});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
    return Param(std::move(name), enAnimParamKind::TRIGGER, {});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string name, int defaultValue) {
    return Param(std::move(name), enAnimParamKind::INT, {defaultValue, 0.0f});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string name, float defaultValue) {
    // The message reads the name, so this check has to come before the name is moved away.
    if (!std::isfinite(defaultValue)) Fail("parameter \"" + name + "\" has a non-finite default");
    return Param(std::move(name), enAnimParamKind::FLOAT, {0, defaultValue});
}

// Checks the clip while its state's name is at hand for the message. Event times are left to
// Build, because events can still be added to this state afterwards.
AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string name, AnimationClip clip) {
    if (name.empty()) Fail("a state has an empty name");
    for (const AnimState& s : states_)
        if (s.name == name) Fail("state \"" + name + "\" is declared twice");
    if (!std::isfinite(clip.length) || clip.length <= 0.0f)
        Fail("state \"" + name + "\": clip length must be above 0 seconds");
    for (std::size_t c = 0; c < clip.curves.size(); ++c) {
        const PropertyCurve& curve = clip.curves[c];
        const std::string where = "state \"" + name + "\": curve " + std::to_string(c);
        if (curve.keys.empty()) Fail(where + " has no keys");
        for (std::size_t k = 0; k < curve.keys.size(); ++k) {
            // Equal times pass and make a jump in the curve; only a step back in time is refused.
            const Keyframe& key = curve.keys[k];
            if (!std::isfinite(key.time) || !std::isfinite(key.value))
                Fail(where + ", key " + std::to_string(k) + ": time and value must be finite");
            else if (k > 0 && key.time < curve.keys[k - 1].time)
                Fail(where + ", key " + std::to_string(k) + ": keys must come in rising time");
        }
        // Compares with earlier curves only, so each pair is tested once. Two curves on one
        // property would contradict each other about its value.
        for (std::size_t d = 0; d < c; ++d)
            if (clip.curves[d].property == curve.property) Fail(where + " drives a property an earlier curve drives");
    }
    AnimState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    states_.push_back(std::move(state));
    return *this;
}

// With no state to hold the event it is dropped after the error is noted, since back() on an empty
// list is undefined.
AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float normalizedTime, std::string method, int intArgument) {
    if (states_.empty()) {
        Fail("event \"" + method + "\" is declared before any state");
        return *this;
    }
    states_.back().clip.Event(normalizedTime, std::move(method), intArgument);
    return *this;
}

// The name is looked up only in Build, so it may be given before its state is declared. A second
// call replaces the first.
AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

// Either state may be declared later, as the names are resolved in Build. Repeated pairs are
// allowed and stay separate transitions.
AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(std::string from, std::string to) {
    transitions_.push_back({std::move(from), std::move(to), false, {}});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AnyTransition(std::string to) {
    transitions_.push_back({{}, std::move(to), true, {}});
    return *this;
}

// Returns null after noting the error when there is nothing to modify, so callers must test it.
// The pointer goes stale once another transition is added.
AnimatorControllerBuilder::TransitionDecl* AnimatorControllerBuilder::LastTransition(const char* what) {
    if (transitions_.empty()) {
        Fail(std::string(what) + " is declared before any transition");
        return nullptr;
    }
    return &transitions_.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Condition(ConditionDecl condition) {
    if (TransitionDecl* t = LastTransition("a condition")) t->conditions.push_back(std::move(condition));
    return *this;
}

// The wanted value is carried by the mode; the comparison and both numbers are just filler here.
AnimatorControllerBuilder& AnimatorControllerBuilder::WhenBool(std::string parameter, bool value) {
    const auto mode = value ? AnimCondition::enMode::IS_TRUE : AnimCondition::enMode::IS_FALSE;
    return Condition({std::move(parameter), mode, enAnimCompare::EQUALS, 0, 0.0f});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::WhenTrigger(std::string parameter) {
    return Condition({std::move(parameter), AnimCondition::enMode::TRIGGER_SET, enAnimCompare::EQUALS, 0, 0.0f});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::WhenInt(std::string parameter, enAnimCompare compare, int value) {
    return Condition({std::move(parameter), AnimCondition::enMode::INT_COMPARE, compare, value, 0.0f});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::WhenFloat(std::string parameter, enAnimCompare compare,
                                                                float value) {
    if (compare == enAnimCompare::EQUALS || compare == enAnimCompare::NOT_EQUAL)
        Fail("float parameter \"" + parameter + "\" can only be compared with GREATER or LESS");
    if (!std::isfinite(value)) Fail("float parameter \"" + parameter + "\" is compared with a non-finite value");
    return Condition({std::move(parameter), AnimCondition::enMode::FLOAT_COMPARE, compare, 0, value});
}

// Negative times are refused because a value below 0 is how a transition says it has no exit time.
AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float normalizedTime) {
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) Fail("exit time must be 0 or above");
    if (TransitionDecl* t = LastTransition("an exit time")) t->exitTime = normalizedTime;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Offset(float normalizedTime) {
    if (!InUnitRange(normalizedTime)) Fail("transition offset must be within 0..1");
    if (TransitionDecl* t = LastTransition("an offset")) t->offset = normalizedTime;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AllowToSelf() {
    if (TransitionDecl* t = LastTransition("AllowToSelf")) t->toSelf = true;
    return *this;
}

// Works on copies and leaves the builder unchanged, so it can be called again, even after more
// declarations. A failure at any step discards the half-made controller.
AnimatorControllerBuildResult AnimatorControllerBuilder::Build() const {
    auto fail = [&](const std::string& message) -> AnimatorControllerBuildResult {
        return eng::Fail("animator controller \"" + name_ + "\": " + message);
    };
    if (!firstError_.empty()) return fail(firstError_);
    if (states_.empty()) return fail("has no states");
    // States and parameters are stored as int16_t indices in transitions and conditions, so this
    // bound of 32767 keeps the later casts from overflowing.
    constexpr std::size_t LIMIT = std::numeric_limits<int16_t>::max();
    if (states_.size() > LIMIT || params_.size() > LIMIT) return fail("has too many states or parameters");

    // The constructor is private and open to this class as a friend; std::make_shared could not
    // call it.
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->name_ = name_;
    c->params_ = params_;
    // Kept parallel to params_, since a key search returns the position found here as the
    // parameter's index.
    for (const AnimParam& p : params_) c->paramIds_.push_back(AnimParamKey::IdOf(p.name));
    if (!params_.empty() && params_[0].kind == enAnimParamKind::BOOL) c->firstBoolKey_ = c->paramIds_[0];
    c->states_ = states_;

    // With no name given the index stays 0, the first declared state. The lookup needs states_
    // filled in already.
    if (!defaultState_.empty()) {
        c->defaultState_ = c->FindState(defaultState_);
        if (c->defaultState_ < 0) return fail("default state \"" + defaultState_ + "\" is not a state");
    }

    // Events: times in range, sorted (stable, so equal times fire in declaration order), names interned.
    for (AnimState& s : c->states_) {
        auto& events = s.clip.events;
        for (const AnimationEvent& e : events) {
            if (!InUnitRange(e.normalizedTime))
                return fail("state \"" + s.name + "\": event \"" + e.method + "\" time must be within 0..1");
            if (e.method.empty()) return fail("state \"" + s.name + "\": an event has no method name");
        }
        std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
            return a.normalizedTime < b.normalizedTime;
        });
        for (AnimationEvent& e : events) {
            auto found = std::find(c->eventMethods_.begin(), c->eventMethods_.end(), e.method);
            // A new name gets the list's present size, the very place the push below fills.
            // Methods Step, Land, Step get indices 0, 1, 0.
            e.methodIndex = static_cast<int>(found - c->eventMethods_.begin());
            if (found == c->eventMethods_.end()) c->eventMethods_.push_back(e.method);
        }
    }

    // Transitions: resolve names, then lay them out any-state first and grouped by source state,
    // keeping declaration order inside each group (earlier declared wins when several hold).
    struct Resolved {
        AnimTransition transition;
        std::vector<AnimCondition> conditions;
    };
    std::vector<Resolved> resolved;
    for (const TransitionDecl& d : transitions_) {
        const std::string label =
            "transition " + (d.fromAny ? std::string("any state") : "\"" + d.from + "\"") + " -> \"" + d.to + "\"";
        Resolved r;
        r.transition.from = AnimTransition::ANY_STATE;
        if (!d.fromAny) {
            const int from = c->FindState(d.from);
            if (from < 0) return fail(label + ": \"" + d.from + "\" is not a state");
            r.transition.from = static_cast<int16_t>(from);
        }
        const int to = c->FindState(d.to);
        if (to < 0) return fail(label + ": \"" + d.to + "\" is not a state");
        r.transition.to = static_cast<int16_t>(to);
        r.transition.exitTime = d.exitTime;
        r.transition.offset = d.offset;
        r.transition.toSelf = d.toSelf;
        // Without a condition, nothing but an exit time would hold back a move that is open from
        // every state.
        if (d.fromAny && d.conditions.empty()) return fail(label + ": needs at least one condition");
        for (const ConditionDecl& cd : d.conditions) {
            const int p = c->FindParameter(cd.parameter);
            if (p < 0) return fail(label + ": \"" + cd.parameter + "\" is not a parameter");
            const enAnimParamKind wanted = KindTested(cd.mode);
            if (c->params_[p].kind != wanted)
                return fail(label + ": \"" + cd.parameter + "\" is a " + KindName(c->params_[p].kind) +
                            ", the condition tests a " + KindName(wanted));
            AnimCondition cond;
            cond.mode = cd.mode;
            cond.compare = cd.compare;
            cond.parameter = static_cast<int16_t>(p);
            cond.intThreshold = cd.intValue;
            cond.floatThreshold = cd.floatValue;
            r.conditions.push_back(cond);
        }
        resolved.push_back(std::move(r));
    }
    // ANY_STATE is -1 and so sorts ahead of state 0. Declared as 1 to 0, any to 2, 0 to 1, 1 to 2,
    // the order becomes any to 2, 0 to 1, 1 to 0, 1 to 2.
    std::stable_sort(resolved.begin(), resolved.end(),
                     [](const Resolved& a, const Resolved& b) { return a.transition.from < b.transition.from; });
    if (resolved.size() > std::numeric_limits<uint16_t>::max()) return fail("has too many transitions");
    for (const Resolved& r : resolved) {
        // Tested before appending, so firstCondition and conditionCount below both fit in 16 bits.
        if (c->conditions_.size() + r.conditions.size() > std::numeric_limits<uint16_t>::max())
            return fail("has too many conditions");
        AnimTransition t = r.transition;
        t.firstCondition = static_cast<uint16_t>(c->conditions_.size());
        t.conditionCount = static_cast<uint16_t>(r.conditions.size());
        c->conditions_.insert(c->conditions_.end(), r.conditions.begin(), r.conditions.end());
        if (t.from == AnimTransition::ANY_STATE) {
            ++c->anyStateTransitionCount_;
        } else {
            AnimState& s = c->states_[t.from];
            // Sorting has made each state's transitions contiguous, so the first one's position
            // and a count describe them all. In the order above, state 1 gets first 2 and count 2.
            if (s.transitionCount == 0) s.firstTransition = static_cast<uint16_t>(c->transitions_.size());
            ++s.transitionCount;
        }
        c->transitions_.push_back(t);
    }
    return std::shared_ptr<const AnimatorController>(std::move(c));
}

}  // namespace eng

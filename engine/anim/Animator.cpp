#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace eng {
namespace {

const std::string emptyName;

// A looping clip far shorter than a frame would otherwise walk its events thousands of times.
constexpr int MAX_PASSES_PER_UPDATE = 8;

bool Compare(enAnimCompare op, auto value, auto threshold) {
    switch (op) {
        case enAnimCompare::GREATER:
            return value > threshold;
        case enAnimCompare::LESS:
            return value < threshold;
        case enAnimCompare::EQUALS:
            return value == threshold;
        case enAnimCompare::NOT_EQUAL:
            return value != threshold;
    }
    return false;
}

}  // namespace

void Animator::SetController(AnimatorControllerPtr controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    receiversVersion_ = ~0u;
    if (controller_) {
        Reset();
    } else {
        clocks_->Wake(clockIndex_);
        state_ = -1;
        ClockTime() = 0.0;
        SetClockFlag(AnimatorClockBlock::HAS_EVENTS, false);
        ClockStepDelta() = std::numeric_limits<float>::quiet_NaN();  // the next update sees no controller
        ++stateSerial_;
    }
}

void Animator::Reset() {
    const int count = controller_->ParameterCount();
    if (count - INLINE_VALUES > moreCount_) {
        moreCount_ = static_cast<uint16_t>(count - INLINE_VALUES);
        moreValues_ = std::make_unique<AnimValue[]>(moreCount_);
    }
    for (int i = 0; i < count; ++i) Value(i) = controller_->Parameter(i).defaultValue;
    EnterState(controller_->DefaultState(), 0.0);
}

void Animator::EnterState(int state, double normalizedTime) {
    clocks_->WakeToSet(clockIndex_);
    state_ = state;
    ClockTime() = std::max(0.0, normalizedTime);
    const AnimationClip& clip = controller_->State(state).clip;
    pass_ = clip.loop ? static_cast<int64_t>(std::floor(ClockTime())) : 0;
    const double phase = clip.loop ? ClockTime() - static_cast<double>(pass_) : ClockTime();
    const auto first = std::lower_bound(clip.events.begin(), clip.events.end(), phase,
                                        [](const AnimationEvent& e, double t) { return e.normalizedTime < t; });
    eventCursor_ = static_cast<uint32_t>(first - clip.events.begin());
    ++stateSerial_;
    ClockRetest() = AnimatorClockBlock::RETEST_NOW;
    SetClockFlag(AnimatorClockBlock::HAS_EVENTS, !clip.events.empty());
    ClockStepDelta() = std::numeric_limits<float>::quiet_NaN();
}

void Animator::WarnNoController(const char* use, std::string_view name) const {
    if (warnedNoController_) return;
    warnedNoController_ = true;
    Log::Warning("anim", "\"" + Object().Name() + "\": " + use + " \"" + std::string(name) +
                             "\" on an animator without a controller");
}

int Animator::Param(std::string_view name, enAnimParamKind kind, const char* use) const {
    if (!controller_) {
        WarnNoController(use, name);
        return -1;
    }
    // Parameter names are unique in a controller, so a hint whose name matches is the answer,
    // whichever controller it was found in.
    int index = paramHint_;
    if (index >= controller_->ParameterCount() || controller_->Parameter(index).name != name) {
        index = controller_->FindParameter(name);
        if (index >= 0) paramHint_ = static_cast<int16_t>(index);
    }
    if (index >= 0 && controller_->Parameter(index).kind == kind) return index;
    return Misused(index, name, use);
}

int Animator::Param(const AnimParamKey& key, enAnimParamKind kind, const char* use) const {
    if (!controller_) {
        WarnNoController(use, key.Name());
        return -1;
    }
    const int index = controller_->FindParameter(key);
    if (index >= 0 && controller_->Parameter(index).kind == kind) return index;
    return Misused(index, key.Name(), use);
}

// A lookup that found no parameter (index -1) or one of another kind: logged once per controller
// and name; always -1.
int Animator::Misused(int index, std::string_view name, const char* use) const {
    const std::string key = "param:" + std::string(name);
    if (controller_->FirstComplaint(key)) {
        const std::string why = index < 0 ? "has no parameter" : "has a parameter of another kind named";
        Log::Warning("anim", "controller \"" + controller_->Name() + "\" " + why + " \"" + std::string(name) + "\" (" +
                                 use + " on \"" + Object().Name() + "\")");
    }
    return -1;
}

void Animator::Write(int index, int32_t value) {
    AnimValue& v = Value(index);
    if (v.i == value) return;
    v.i = value;
    RetestNow();
}

void Animator::Write(int index, float value) {
    // Conditions only compare, and 0 and -0 compare alike, so only a value that compares
    // differently can change what holds; the exact bits are kept all the same.
    AnimValue& v = Value(index);
    if (v.f != value) RetestNow();
    v.f = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Param(name, enAnimParamKind::BOOL, "SetBool"); i >= 0) Write(i, value ? 1 : 0);
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, enAnimParamKind::BOOL, "GetBool");
    return i >= 0 && Value(i).i != 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (const int i = Param(name, enAnimParamKind::TRIGGER, "SetTrigger"); i >= 0) Write(i, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Param(name, enAnimParamKind::TRIGGER, "ResetTrigger"); i >= 0) Write(i, 0);
}
bool Animator::GetTrigger(std::string_view name) const {
    const int i = Param(name, enAnimParamKind::TRIGGER, "GetTrigger");
    return i >= 0 && Value(i).i != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Param(name, enAnimParamKind::INT, "SetInteger"); i >= 0) Write(i, static_cast<int32_t>(value));
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, enAnimParamKind::INT, "GetInteger");
    return i >= 0 ? Value(i).i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("anim",
                     "\"" + Object().Name() + "\": SetFloat \"" + std::string(name) + "\" ignores a non-finite value");
        return;
    }
    if (const int i = Param(name, enAnimParamKind::FLOAT, "SetFloat"); i >= 0) Write(i, value);
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, enAnimParamKind::FLOAT, "GetFloat");
    return i >= 0 ? Value(i).f : 0.0f;
}
void Animator::SetBoolLookedUp(const AnimParamKey& key, bool value) {
    if (const int i = Param(key, enAnimParamKind::BOOL, "SetBool"); i >= 0) Write(i, value ? 1 : 0);
}
bool Animator::GetBoolLookedUp(const AnimParamKey& key) const {
    const int i = Param(key, enAnimParamKind::BOOL, "GetBool");
    return i >= 0 && Value(i).i != 0;
}
void Animator::SetTrigger(const AnimParamKey& key) {
    if (const int i = Param(key, enAnimParamKind::TRIGGER, "SetTrigger"); i >= 0) Write(i, 1);
}
void Animator::ResetTrigger(const AnimParamKey& key) {
    if (const int i = Param(key, enAnimParamKind::TRIGGER, "ResetTrigger"); i >= 0) Write(i, 0);
}
bool Animator::GetTrigger(const AnimParamKey& key) const {
    const int i = Param(key, enAnimParamKind::TRIGGER, "GetTrigger");
    return i >= 0 && Value(i).i != 0;
}
void Animator::SetInteger(const AnimParamKey& key, int value) {
    if (const int i = Param(key, enAnimParamKind::INT, "SetInteger"); i >= 0) Write(i, static_cast<int32_t>(value));
}
int Animator::GetInteger(const AnimParamKey& key) const {
    const int i = Param(key, enAnimParamKind::INT, "GetInteger");
    return i >= 0 ? Value(i).i : 0;
}
void Animator::SetFloat(const AnimParamKey& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("anim", "\"" + Object().Name() + "\": SetFloat \"" + key.Name() + "\" ignores a non-finite value");
        return;
    }
    if (const int i = Param(key, enAnimParamKind::FLOAT, "SetFloat"); i >= 0) Write(i, value);
}
float Animator::GetFloat(const AnimParamKey& key) const {
    const int i = Param(key, enAnimParamKind::FLOAT, "GetFloat");
    return i >= 0 ? Value(i).f : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) {
        WarnNoController("Play", stateName);
        return;
    }
    const int state = controller_->FindState(stateName);
    if (state < 0) {
        if (controller_->FirstComplaint("state:" + std::string(stateName)))
            Log::Warning("anim", "controller \"" + controller_->Name() + "\" has no state \"" + std::string(stateName) +
                                     "\" (Play on \"" + Object().Name() + "\")");
        return;
    }
    EnterState(state, std::isfinite(normalizedTime) ? normalizedTime : 0.0);
}

const std::string& Animator::CurrentStateName() const {
    return controller_ ? controller_->State(state_).name : emptyName;
}
const std::string& Animator::CurrentClipName() const {
    return controller_ ? controller_->State(state_).clip.name : emptyName;
}
float Animator::CurrentClipLength() const {
    return controller_ ? controller_->State(state_).clip.length : 0.0f;
}

float Animator::ClipPhase() const {
    if (!controller_) return 0.0f;
    if (controller_->State(state_).clip.loop) return static_cast<float>(ClockTime() - std::floor(ClockTime()));
    return static_cast<float>(std::min(ClockTime(), 1.0));
}

void Animator::RegisterAnimationEvent(std::string method, AnimationEventTable::Handler handler, Component* owner) {
    events_.Register(std::move(method), std::move(handler), owner);
}

void Animator::RegisterAnimationEvent(std::string method, std::function<void()> handler, Component* owner) {
    events_.Register(
        std::move(method), [h = std::move(handler)](int) { h(); }, owner);
}

void Animator::RefreshReceivers() {
    const auto& methods = controller_->EventMethods();
    receivers_.resize(methods.size());
    for (std::size_t i = 0; i < methods.size(); ++i) receivers_[i] = static_cast<int16_t>(events_.Find(methods[i]));
    receiversVersion_ = events_.Version();
}

bool Animator::FireEvent(const AnimationEvent& event) {
    if (receiversVersion_ != events_.Version()) RefreshReceivers();
    const int receiver = receivers_[event.methodIndex];
    if (receiver < 0) {
        // -1: not yet reported by this animator; -2: reported (or known to the controller) already.
        if (receiver == -1 && controller_->FirstComplaint("event:" + event.method))
            Log::Warning("anim", "no component on \"" + Object().Name() + "\" receives animation event \"" +
                                     event.method + "\" (controller \"" + controller_->Name() + "\", state \"" +
                                     CurrentStateName() + "\")");
        receivers_[event.methodIndex] = -2;
        return true;
    }
    // A handler may swap the controller or jump to another state; keep the old controller alive
    // until the handler returns, and tell the caller to stop walking this clip's events.
    const AnimatorControllerPtr keep = controller_;
    const uint32_t serial = stateSerial_;
    events_.Call(receiver, event.intArgument);
    return serial == stateSerial_;
}

bool Animator::FireUntil(double phase) {
    const auto& events = controller_->State(state_).clip.events;
    while (eventCursor_ < events.size() && events[eventCursor_].normalizedTime <= phase) {
        const AnimationEvent& event = events[eventCursor_++];
        if (!FireEvent(event)) return false;
    }
    return true;
}

void Animator::Advance(double step) {
    const AnimationClip& clip = controller_->State(state_).clip;
    const double next = ClockTime() + step;
    ClockTime() = next;
    if (!clip.loop) {
        FireUntil(std::min(next, 1.0));
        return;
    }
    // Finish every pass the step crosses, then fire the new pass up to the phase reached.
    for (int passes = 0; next >= static_cast<double>(pass_ + 1); ++passes) {
        if (!FireUntil(1.0)) return;
        ++pass_;
        eventCursor_ = 0;
        if (passes + 1 >= MAX_PASSES_PER_UPDATE) {
            EnterState(state_, next);  // skip the rest; events resume from the phase reached
            return;
        }
    }
    FireUntil(next - static_cast<double>(pass_));
}

bool Animator::Holds(const AnimTransition& t) const {
    for (const AnimCondition& c : controller_->Conditions(t)) {
        const AnimValue& v = Value(c.parameter);
        bool holds = false;
        switch (c.mode) {
            case AnimCondition::enMode::IS_TRUE:
            case AnimCondition::enMode::TRIGGER_SET:
                holds = v.i != 0;
                break;
            case AnimCondition::enMode::IS_FALSE:
                holds = v.i == 0;
                break;
            case AnimCondition::enMode::INT_COMPARE:
                holds = Compare(c.compare, v.i, c.intThreshold);
                break;
            case AnimCondition::enMode::FLOAT_COMPARE:
                holds = Compare(c.compare, v.f, c.floatThreshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TakeTransitions() {
    // Whether a transition holds depends on the state, the parameters and whether the state's
    // time has reached the transition's exit time. When none holds, the earliest exit time not yet
    // reached is the first moment the answer can change while the state and parameters stay.
    double reopens = std::numeric_limits<double>::infinity();
    auto takes = [&](const AnimTransition& t) {
        if (t.exitTime >= 0.0f && ClockTime() < t.exitTime) {
            reopens = std::min(reopens, static_cast<double>(t.exitTime));
            return false;
        }
        return Holds(t);
    };
    const AnimTransition* taken = nullptr;
    for (const AnimTransition& t : controller_->AnyStateTransitions()) {
        if (t.to == state_ && !t.toSelf) continue;
        if (takes(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken)
        for (const AnimTransition& t : controller_->TransitionsFrom(state_))
            if (takes(t)) {
                taken = &t;
                break;
            }
    if (!taken) {
        ClockRetest() = static_cast<float>(reopens);  // infinity or an exit time, both floats
        return;
    }
    for (const AnimCondition& c : controller_->Conditions(*taken))
        if (c.mode == AnimCondition::enMode::TRIGGER_SET) Value(c.parameter).i = 0;
    EnterState(taken->to, taken->offset);
    FireUntil(taken->offset);  // events at the very start of the new state fire on entry
}

void Animator::RefreshStep(float deltaSeconds) {
    const AnimationClip& clip = controller_->State(state_).clip;
    ClockStep() = static_cast<double>(std::max(0.0f, deltaSeconds)) * speed_ / clip.length;
    ClockStepDelta() = deltaSeconds;
}

void Animator::Update(float deltaSeconds) {
    clocks_->Wake(clockIndex_);
    // A frame as long as the last one in the same state at the same speed makes the same step.
    // (The cached delta is NaN without a controller, and NaN equals nothing.)
    if (deltaSeconds != ClockStepDelta()) {
        if (!controller_) return;
        RefreshStep(deltaSeconds);
    }
    const double step = ClockStep();
    // A clip without events only moves on (its pass count is read by event walks alone).
    if (step > 0.0) {
        if (!HasClockFlag(AnimatorClockBlock::HAS_EVENTS)) {
            ClockTime() += step;
        } else {
            Advance(step);
            if (!controller_) return;  // an event handler took the controller away
        }
    }
    // Written as "not below" so that a time that is not a number still tests.
    if (!(ClockTime() < ClockRetest())) TakeTransitions();
}

void Animator::OnAttached() {
    const AnimatorClocks::Place place = AnimatorClocks::Of(GetWorld()).Acquire(*this);
    clocks_ = place.block;
    clockIndex_ = place.index;
    if (controller_) Reset();
}

void Animator::OnRunnableChanged() {
    // A clock stopping is brought up to date while it still counts as moving; one starting again
    // wakes, as nothing moved it meanwhile.
    if (Runnable()) {
        clocks_->Wake(clockIndex_);
        SetClockFlag(AnimatorClockBlock::RUNNABLE, true);
    } else {
        clocks_->Settle(clockIndex_);
        SetClockFlag(AnimatorClockBlock::RUNNABLE, false);
    }
}

void Animator::OnDestroy() {
    const AnimatorClocks::Place detached = AnimatorClocks::Detached();
    if (clocks_ == detached.block) return;
    AnimatorClocks::Of(GetWorld()).Release({clocks_, clockIndex_});
    clocks_ = detached.block;
    clockIndex_ = detached.index;
}

void Animator::OnDisable() {
    if (!keepStateOnDisable_ && controller_) Reset();
}

}  // namespace eng

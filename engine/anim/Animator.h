#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimParamKey.h"
#include "engine/anim/AnimationEventTable.h"
#include "engine/anim/AnimatorClocks.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace eng {

// SCALED follows the time scale (a paused game stops it); UNSCALED runs on real frame time, for
// panels that animate while the game is paused.
enum class enAnimatorUpdateMode : uint8_t { SCALED, UNSCALED };

// Runs one controller on its object: parameter values, the current state and its normalized time,
// transitions and clip events. Advances once per frame, after the frame hooks (its world's
// AnimatorClocks steps it); the update allocates nothing.
//
// Normalized time counts passes of the current clip: 0 at the start, 1 at the end of the first
// pass, 2.5 halfway through the third pass of a looping clip. ClipPhase() is the position within
// the pass (0..1) that drawing code poses from.
class Animator : public Component {
public:
    Animator() = default;
    // The controller starts once the animator is on its object.
    explicit Animator(AnimatorControllerPtr controller) : controller_(std::move(controller)) {}

    // Swapping starts the new controller fresh: its parameter defaults, its default state at time
    // 0. Speed, update mode and registered event methods stay. Setting the same controller again
    // changes nothing.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& Controller() const { return controller_; }

    // Parameters by name (a short flat search). An unknown name or a parameter of another kind is
    // logged once per controller and name; getters then return false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // The same by key, for code that touches a parameter every frame: no string is compared, and
    // misuse is logged as by name. The controller's first parameter, when it is a bool (a
    // character's "Running"), is read and written inline.
    void SetBool(const AnimParamKey& key, bool value) {
        if (!controller_ || key.Id() != controller_->FirstBoolKey()) return SetBoolLookedUp(key, value);
        const int32_t v = value ? 1 : 0;
        if (inlineValues_[0].i == v) return;
        inlineValues_[0].i = v;
        RetestNow();
    }
    bool GetBool(const AnimParamKey& key) const {
        if (!controller_ || key.Id() != controller_->FirstBoolKey()) return GetBoolLookedUp(key);
        return inlineValues_[0].i != 0;
    }
    void SetTrigger(const AnimParamKey& key);
    void ResetTrigger(const AnimParamKey& key);
    bool GetTrigger(const AnimParamKey& key) const;
    void SetInteger(const AnimParamKey& key, int value);
    int GetInteger(const AnimParamKey& key) const;
    void SetFloat(const AnimParamKey& key, float value);
    float GetFloat(const AnimParamKey& key) const;

    // Jumps to a state at a normalized time (0 = start; 1.5 = halfway through a looping clip's
    // second pass). Events from that time on fire from the next update. Unknown names are
    // logged once and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return controller_ && CurrentStateName() == stateName; }
    int CurrentStateIndex() const { return state_; }
    const std::string& CurrentClipName() const;
    float CurrentClipLength() const;  // seconds; 0 without a controller
    float NormalizedTime() const { return static_cast<float>(ClockTime()); }
    float ClipPhase() const;

    // Playback rate, 1 = clips at their length; negative values count as 0.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) {
        clocks_->Wake(clockIndex_);  // the time so far at the old speed
        speed_ = speed > 0.0f ? speed : 0.0f;
        ClockStepDelta() = std::numeric_limits<float>::quiet_NaN();
    }
    enAnimatorUpdateMode UpdateMode() const {
        return HasClockFlag(AnimatorClockBlock::UNSCALED) ? enAnimatorUpdateMode::UNSCALED
                                                          : enAnimatorUpdateMode::SCALED;
    }
    void SetUpdateMode(enAnimatorUpdateMode mode) {
        clocks_->Wake(clockIndex_);
        SetClockFlag(AnimatorClockBlock::UNSCALED, mode == enAnimatorUpdateMode::UNSCALED);
    }
    // By default switching the object (or this component) off resets parameters and state, as a
    // panel shown again should start from its first state; keep them with true.
    bool KeepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Methods the clips' events call by name. Pass the registering component as owner so a
    // destroyed owner is never called. Events whose name nobody registered are logged once.
    void RegisterAnimationEvent(std::string method, AnimationEventTable::Handler handler, Component* owner = nullptr);
    void RegisterAnimationEvent(std::string method, std::function<void()> handler, Component* owner = nullptr);

    // Advances by deltaSeconds (already scaled as the caller wants): moves the clip, fires the
    // events it passes, then takes at most one transition. The world's clock pass does it every
    // frame with frame time, or the part of it that frame needs.
    void Update(float deltaSeconds);

    void OnAttached() override;
    void OnRunnableChanged() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The clock's fields. Its time is brought up to date when read; whatever changes the clock
    // wakes it first.
    double& ClockTime() const {
        clocks_->Settle(clockIndex_);
        return clocks_->normalized[clockIndex_];
    }
    double& ClockStep() const { return clocks_->step[clockIndex_]; }
    float& ClockStepDelta() const { return clocks_->stepDelta[clockIndex_]; }
    float& ClockRetest() const { return clocks_->retestFrom[clockIndex_]; }
    void RetestNow() {
        clocks_->Wake(clockIndex_);
        ClockRetest() = AnimatorClockBlock::RETEST_NOW;
    }
    bool HasClockFlag(uint8_t flag) const { return clocks_->flags[clockIndex_] & flag; }
    void SetClockFlag(uint8_t flag, bool on) {
        uint8_t& flags = clocks_->flags[clockIndex_];
        flags = on ? flags | flag : flags & ~flag;
    }
    void Reset();
    void EnterState(int state, double normalizedTime);
    void RefreshStep(float deltaSeconds);
    void Advance(double step);
    bool FireUntil(double phase);
    bool FireEvent(const AnimationEvent& event);
    void TakeTransitions();
    bool Holds(const AnimTransition& t) const;  // its conditions, exit time aside
    AnimValue& Value(int index) {
        return index < INLINE_VALUES ? inlineValues_[index] : moreValues_[index - INLINE_VALUES];
    }
    const AnimValue& Value(int index) const { return const_cast<Animator*>(this)->Value(index); }
    void Write(int index, int32_t value);
    void Write(int index, float value);
    void RefreshReceivers();
    void SetBoolLookedUp(const AnimParamKey& key, bool value);
    bool GetBoolLookedUp(const AnimParamKey& key) const;
    int Param(std::string_view name, enAnimParamKind kind, const char* use) const;
    int Param(const AnimParamKey& key, enAnimParamKind kind, const char* use) const;
    int Misused(int index, std::string_view name, const char* use) const;
    void WarnNoController(const char* use, std::string_view name) const;

    // Laid out by use. Thousands of people each have an animator, read and written by the code
    // that sets their parameters: after the component's own fields come what that needs, the
    // controller, the first value and the clock. Event bookkeeping comes last.
    bool keepStateOnDisable_ = false;
    uint16_t clockIndex_ = AnimatorClocks::Detached().index;
    AnimatorControllerPtr controller_;
    // One value per controller parameter. The first lives here, so reading it touches nothing
    // else (a character's controller mostly has one); the others go to moreValues_.
    static constexpr int INLINE_VALUES = 1;
    AnimValue inlineValues_[INLINE_VALUES];
    // The clock's block: in the world's table from the moment the animator is on its object
    // until it is destroyed (its place, clockIndex_, sits with the first fields). The retest time:
    // after a test that took no transition, nothing they depend on changes before the earliest
    // exit time not yet reached, unless a parameter changes or a state is entered, which set it
    // to RETEST_NOW. Exit times are floats, so a float holds every value.
    AnimatorClockBlock* clocks_ = AnimatorClocks::Detached().block;
    float speed_ = 1.0f;
    int state_ = -1;
    mutable int16_t paramHint_ = 0;            // the parameter found last by name: callers mostly ask for the same one
    mutable bool warnedNoController_ = false;  // logged once per animator
    uint16_t moreCount_ = 0;                   // values moreValues_ has room for
    std::unique_ptr<AnimValue[]> moreValues_;
    int64_t pass_ = 0;          // pass of a looping clip the event cursor belongs to (kept for clips with events)
    uint32_t eventCursor_ = 0;  // next event of the current pass to fire
    uint32_t stateSerial_ = 0;  // changes on every state entry; stops event walks a handler cut short

    AnimationEventTable events_;
    std::vector<int16_t> receivers_;  // controller event method -> events_ entry, -1 none
    unsigned receiversVersion_ = ~0u;
};

}  // namespace eng

/*
 * Keeps a component's runnable flag in step with its state and passes its routines to the world's
 * scheduler. Delayed and repeating calls are coroutines started through StartRoutine, so its rule
 * for inactive objects and the stop calls apply to them too.
 */
#include "engine/scene/Component.h"

#include <memory>

#include "engine/scene/World.h"

namespace eng {

uint16_t NextComponentKind() {
    static uint16_t kinds = 0;
    return ++kinds;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Told after the flag is stored, so the world finds the new state.
    GetWorld().NotifyEnabledChanged(*this);
}

void Component::RefreshRunnable() {
    SetRunnable(started_ && enabled_ && object_->ActiveInHierarchy() && IsAlive());
}

void Component::SetFrameHookIdle(bool idle) {
    // Without a frame hook, framerPlace_ is not a place of this component's and must not be used.
    if (hooks_ & HOOK_FRAME) GetWorld().SetFramerIdle(framerPlace_, idle);
}

void Component::SetRunnable(bool runnable) {
    if (runnable == runnable_) return;
    // Stored before the hook runs, so Runnable() already gives the new value there.
    runnable_ = runnable;
    if (hooks_ & HOOK_RUNNABLE_CHANGED) OnRunnableChanged();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    // An inactive object runs no routines, as it runs no hooks.
    if (!object_->ActiveInHierarchy()) return 0;
    runsRoutines_ = true;
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetWorld().Routines().Stop(id);
}
void Component::StopAllRoutines() {
    GetWorld().Routines().StopAll(*this);
}

namespace {
// Takes the action by value: the coroutine keeps its own copy across the wait, where a reference
// could dangle.
Routine DelayedCall(std::function<void()> action, float delay) {
    co_await WaitForSeconds(delay);
    action();
}

Routine RepeatingCall(std::function<void()> action, float delay, float period) {
    co_await WaitForSeconds(delay);
    for (;;) {
        action();
        co_await WaitForSeconds(period);
    }
}
}  // namespace

RoutineId Component::Invoke(std::function<void()> action, float scaledDelay) {
    return StartRoutine(DelayedCall(std::move(action), scaledDelay));
}

RoutineId Component::InvokeRepeating(std::function<void()> action, float scaledDelay, float period) {
    return StartRoutine(RepeatingCall(std::move(action), scaledDelay, period));
}

}  // namespace eng

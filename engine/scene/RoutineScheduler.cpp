#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
RoutineScheduler& CurrentScheduler() { return World::Current().Routines(); }
}  // namespace

RoutineAwaiter WaitForNextFrame() {
    return {{RoutineWait::enKind::NEXT_FRAME, 0.0, CurrentScheduler().frame + 1, 0}};
}

RoutineAwaiter WaitForSeconds(float scaledSeconds) {
    return {{RoutineWait::enKind::SECONDS, Time::Current().time + scaledSeconds, CurrentScheduler().frame + 1, 0}};
}

RoutineAwaiter WaitForRealSeconds(float realSeconds) {
    return {{RoutineWait::enKind::REAL_SECONDS, Time::Current().realTime + realSeconds, CurrentScheduler().frame + 1,
             0}};
}

RoutineAwaiter WaitForEndOfFrame() {
    const auto& s = CurrentScheduler();
    return {{RoutineWait::enKind::END_OF_FRAME, 0.0, s.inEndOfFrame ? s.frame + 1 : s.frame, 0}};
}

RoutineAwaiter WaitForFixedStep() {
    return {{RoutineWait::enKind::FIXED_STEP, 0.0, 0, CurrentScheduler().fixedStep + 1}};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    RoutineId id = nextId_++;
    const std::size_t at = entries_.size();
    entries_.push_back({handle, {}, owner.GetHandle(), &owner, id, false});
    ++waiting_[static_cast<int>(entries_.back().wait.kind)];
    if (!owner.IsAlive()) MarkStopped(entries_.back());  // an owner already gone: dropped as stopped
    ++running_;
    handle.resume();  // runs up to its first wait, as a plain call would
    --running_;
    if (handle.done()) Stop(id);  // dropped at the end of the next resume pass
    else SetWait(entries_[at], handle.promise().wait);  // no compaction while running_: still at `at`
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) MarkStopped(e);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.ownerPtr == &owner) MarkStopped(e);
}

void RoutineScheduler::MarkStopped(Entry& e) {
    if (e.stopped) return;
    e.stopped = true;
    --waiting_[static_cast<int>(e.wait.kind)];
    ++stopped_;
}

bool RoutineScheduler::IsDead(const Entry& e) { return e.stopped || !HandleTable::IsAlive(e.owner); }

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !IsDead(e); });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !IsDead(e); }));
}

bool RoutineScheduler::IsDue(const RoutineWait& wait, enPhase phase) const {
    using K = RoutineWait::enKind;
    switch (wait.kind) {
        case K::FIXED_STEP: return phase == enPhase::FIXED_STEP && fixedStep >= wait.fromFixedStep;
        case K::END_OF_FRAME: return phase == enPhase::END_OF_FRAME && frame >= wait.fromFrame;
        case K::NEXT_FRAME: return phase == enPhase::FRAME && frame >= wait.fromFrame;
        case K::SECONDS:
            return phase == enPhase::FRAME && frame >= wait.fromFrame && Time::Current().time >= wait.until;
        case K::REAL_SECONDS:
            return phase == enPhase::FRAME && frame >= wait.fromFrame && Time::Current().realTime >= wait.until;
    }
    return false;
}

bool RoutineScheduler::AnyMayBeDue(enPhase phase) const {
    using K = RoutineWait::enKind;
    auto waiting = [this](K kind) { return waiting_[static_cast<int>(kind)] > 0; };
    switch (phase) {
        case enPhase::FIXED_STEP: return waiting(K::FIXED_STEP);
        case enPhase::END_OF_FRAME: return waiting(K::END_OF_FRAME);
        case enPhase::FRAME:
            return waiting(K::NEXT_FRAME) || (waiting(K::SECONDS) && Time::Current().time >= secondsFrom_) ||
                   (waiting(K::REAL_SECONDS) && Time::Current().realTime >= realSecondsFrom_);
    }
    return true;
}

void RoutineScheduler::SetWait(Entry& e, const RoutineWait& wait) {
    if (!e.stopped) {  // one stopped while it ran no longer counts
        --waiting_[static_cast<int>(e.wait.kind)];
        ++waiting_[static_cast<int>(wait.kind)];
        NoteUntil(wait);
    }
    e.wait = wait;
}

void RoutineScheduler::NoteUntil(const RoutineWait& wait) {
    if (wait.kind == RoutineWait::enKind::SECONDS) secondsFrom_ = std::min(secondsFrom_, wait.until);
    else if (wait.kind == RoutineWait::enKind::REAL_SECONDS) realSecondsFrom_ = std::min(realSecondsFrom_, wait.until);
}

void RoutineScheduler::Resume(enPhase phase) {
    ++running_;
    if (AnyMayBeDue(phase)) {
        // A frame pass sees every timed wait: it works out their earliest times afresh (waits
        // set during the pass add theirs through SetWait).
        if (phase == enPhase::FRAME) secondsFrom_ = realSecondsFrom_ = std::numeric_limits<double>::infinity();
        // Routines started during this pass wait for a later one: walk only what was there.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            // The wait first: it lies in the entry, while whether the owner lives is a look-up elsewhere.
            if (IsDue(e.wait, phase)) {
                if (IsDead(e)) {
                    // Its owner went: from now on it counts as stopped, so its old wait holds no
                    // pass until the next compaction drops it.
                    MarkStopped(e);
                    continue;
                }
                Routine::Handle handle = e.handle;
                handle.resume();  // may start routines: entries_ can grow and move, so look up by index again
                if (handle.done()) MarkStopped(entries_[i]);
                else SetWait(entries_[i], handle.promise().wait);
            }
            if (phase == enPhase::FRAME && !entries_[i].stopped) NoteUntil(entries_[i].wait);
        }
    }
    --running_;
    if (running_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // A dead routine is never resumed (a pass asks IsDead before it resumes), so the dead are
    // dropped only once enough routines stopped or finished, or enough of their owners went,
    // since the last walk: a crowded match, whose capture puffs each end a timed routine, walks
    // its routines now and then, not every frame. The owners counted are those that started
    // routines, not every thing destroyed: a crowded match destroys a person's walking parts and
    // puffs by the thousand a second.
    if (stopped_ + ownersGone_ < entries_.size() / 8 + 64) return;
    stopped_ = ownersGone_ = 0;
    // One walk: each entry is judged once (a look-up of its owner); the dead ones' frames are
    // destroyed in order and the live ones close up behind them.
    // The owners' slots lie scattered over the handle table: the ones a few entries ahead are
    // loaded meanwhile.
    constexpr std::size_t kAhead = 16;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i + kAhead < entries_.size()) HandleTable::Prefetch(entries_[i + kAhead].owner);
        Entry& e = entries_[i];
        if (IsDead(e)) {
            e.handle.destroy();
            if (!e.stopped) --waiting_[static_cast<int>(e.wait.kind)];  // a stopped one no longer counts
            continue;
        }
        if (kept != i) entries_[kept] = e;
        ++kept;
    }
    entries_.resize(kept);
}

}  // namespace eng

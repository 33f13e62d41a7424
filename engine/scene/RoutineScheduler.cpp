#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
RoutineScheduler& CurrentScheduler() {
    return World::Current().Routines();
}
}  // namespace

RoutineAwaiter WaitForNextFrame() {
    return {{RoutineWait::enKind::NEXT_FRAME, 0.0, CurrentScheduler().frame + 1, 0}};
}

RoutineAwaiter WaitForSeconds(float scaledSeconds) {
    return {{RoutineWait::enKind::SECONDS, Time::Current().time + scaledSeconds, CurrentScheduler().frame + 1, 0}};
}

RoutineAwaiter WaitForRealSeconds(float realSeconds) {
    return {
        {RoutineWait::enKind::REAL_SECONDS, Time::Current().realTime + realSeconds, CurrentScheduler().frame + 1, 0}};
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

namespace {
// Earliest time first; the heaps' order among equal times does not matter, as a pass resumes
// what is due in the order the routines were started.
bool Later(const auto& a, const auto& b) {
    return a.until > b.until;
}
}  // namespace

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    RoutineId id = nextId_++;
    const std::size_t at = entries_.size();
    entries_.push_back({handle, {}, owner.GetHandle(), &owner, id, false});
    ++running_;
    handle.resume();  // runs up to its first wait, as a plain call would
    --running_;
    // No compaction while running_: the entry is still at `at`.
    if (handle.done())
        MarkStopped(entries_[at]);
    else
        SetWait(entries_[at], handle.promise().wait);
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const Entry& e, RoutineId wanted) { return e.id < wanted; });
    return at != entries_.end() && at->id == id ? &*at : nullptr;
}

void RoutineScheduler::MarkStopped(Entry& e) {
    if (e.stopped) return;
    e.stopped = true;
    ++stoppedSince_;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Entry* e = Find(id)) MarkStopped(*e);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.ownerPtr == &owner) MarkStopped(e);
}

bool RoutineScheduler::IsDead(const Entry& e) {
    return e.stopped || !HandleTable::IsAlive(e.owner);
}

bool RoutineScheduler::Forget(Entry& e) {
    if (!IsDead(e)) return false;
    MarkStopped(e);  // one whose owner went is counted toward the next compaction once found
    return true;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = const_cast<RoutineScheduler*>(this)->Find(id);
    return e && !IsDead(*e);
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !IsDead(e); }));
}

bool RoutineScheduler::IsDue(const RoutineWait& wait, enPhase phase) const {
    using K = RoutineWait::enKind;
    switch (wait.kind) {
        case K::FIXED_STEP:
            return phase == enPhase::FIXED_STEP && fixedStep >= wait.fromFixedStep;
        case K::END_OF_FRAME:
            return phase == enPhase::END_OF_FRAME && frame >= wait.fromFrame;
        case K::NEXT_FRAME:
            return phase == enPhase::FRAME && frame >= wait.fromFrame;
        case K::SECONDS:
            return phase == enPhase::FRAME && frame >= wait.fromFrame && Time::Current().time >= wait.until;
        case K::REAL_SECONDS:
            return phase == enPhase::FRAME && frame >= wait.fromFrame && Time::Current().realTime >= wait.until;
    }
    return false;
}

void RoutineScheduler::SetWait(Entry& e, const RoutineWait& wait) {
    using K = RoutineWait::enKind;
    e.wait = wait;
    auto timed = [&e](std::vector<Waiter>& heap) {
        heap.push_back({e.wait.until, e.id});
        std::push_heap(heap.begin(), heap.end(), Later<Waiter, Waiter>);
    };
    switch (wait.kind) {
        case K::NEXT_FRAME:
            nextFrame_.push_back(e.id);
            break;
        case K::END_OF_FRAME:
            endOfFrame_.push_back(e.id);
            break;
        case K::FIXED_STEP:
            fixedStep_.push_back(e.id);
            break;
        case K::SECONDS:
            timed(seconds_);
            break;
        case K::REAL_SECONDS:
            timed(realSeconds_);
            break;
    }
}

void RoutineScheduler::TakeDueListed(std::vector<RoutineId>& listed, enPhase phase, std::vector<RoutineId>& due) {
    std::size_t kept = 0;
    for (const RoutineId id : listed) {
        Entry* e = Find(id);
        if (!e || Forget(*e)) continue;  // never resumed again: its filing goes
        if (IsDue(e->wait, phase))
            due.push_back(id);
        else
            listed[kept++] = id;
    }
    listed.resize(kept);
}

void RoutineScheduler::TakeDueTimed(std::vector<Waiter>& heap, double now, std::vector<RoutineId>& due) {
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later<Waiter, Waiter>);
        const Waiter w = heap.back();
        heap.pop_back();
        Entry* e = Find(w.id);
        if (!e || Forget(*e)) continue;
        // A wait set in this frame ends in a later one, however short.
        if (frame >= e->wait.fromFrame)
            due.push_back(w.id);
        else
            notYet_.push_back(w);
    }
    for (const Waiter& w : notYet_) {
        heap.push_back(w);
        std::push_heap(heap.begin(), heap.end(), Later<Waiter, Waiter>);
    }
    notYet_.clear();
}

void RoutineScheduler::TakeDue(enPhase phase, std::vector<RoutineId>& due) {
    switch (phase) {
        case enPhase::FIXED_STEP:
            TakeDueListed(fixedStep_, phase, due);
            break;
        case enPhase::END_OF_FRAME:
            TakeDueListed(endOfFrame_, phase, due);
            break;
        case enPhase::FRAME:
            TakeDueListed(nextFrame_, phase, due);
            TakeDueTimed(seconds_, Time::Current().time, due);
            TakeDueTimed(realSeconds_, Time::Current().realTime, due);
            break;
    }
}

void RoutineScheduler::Resume(enPhase phase) {
    ++running_;
    // What is due is known before any of it runs: a routine started or filed again during the
    // pass waits for a later one. (A pass run from inside one takes an empty list.)
    std::vector<RoutineId> due;
    due.swap(due_);
    TakeDue(phase, due);
    std::sort(due.begin(), due.end());  // in the order started
    for (const RoutineId id : due) {
        Entry* e = Find(id);
        if (!e || Forget(*e)) continue;  // stopped, or its owner gone, earlier in the pass
        Routine::Handle handle = e->handle;
        handle.resume();  // may start routines: entries_ can grow and move, so look it up again
        e = Find(id);
        if (handle.done())
            MarkStopped(*e);
        else
            SetWait(*e, handle.promise().wait);
    }
    due.clear();
    due_.swap(due);
    --running_;
    if (running_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // A dead routine is never resumed (a pass asks IsDead before it resumes), so the dead are
    // dropped in batches, once enough routines stopped or finished, or enough of their owners
    // went, since the last walk. The owners counted are those that started routines, not every
    // thing destroyed: a crowded match destroys walking parts and puffs by the thousand a second.
    if (stoppedSince_ + ownersGone_ < entries_.size() / 8 + 64) return;
    stoppedSince_ = ownersGone_ = 0;
    // One walk: each entry is judged once (a look-up of its owner); the dead ones' frames are
    // destroyed in order and the live ones close up behind them.
    // The owners' slots lie scattered over the handle table: the ones a few entries ahead are
    // loaded meanwhile.
    constexpr std::size_t AHEAD = 16;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i + AHEAD < entries_.size()) HandleTable::Prefetch(entries_[i + AHEAD].owner);
        Entry& e = entries_[i];
        if (IsDead(e)) {
            e.handle.destroy();
            continue;
        }
        if (kept != i) entries_[kept] = e;
        ++kept;
    }
    entries_.resize(kept);
    const std::size_t filed =
        nextFrame_.size() + endOfFrame_.size() + fixedStep_.size() + seconds_.size() + realSeconds_.size();
    if (filed > 2 * entries_.size() + 64) ForgetGone();
}

void RoutineScheduler::ForgetGone() {
    // Long timed waits of dead routines stay filed until their time comes: the filings are
    // trimmed once they far outnumber the routines.
    auto gone = [this](RoutineId id) { return Find(id) == nullptr; };
    for (auto* listed : {&nextFrame_, &endOfFrame_, &fixedStep_}) std::erase_if(*listed, gone);
    for (auto* heap : {&seconds_, &realSeconds_}) {
        std::erase_if(*heap, [&gone](const Waiter& w) { return gone(w.id); });
        std::make_heap(heap->begin(), heap->end(), Later<Waiter, Waiter>);
    }
}

}  // namespace eng

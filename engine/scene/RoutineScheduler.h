#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace eng {

class Component;

// Owns every running routine of a world and resumes each in the frame phase it waits for.
// Routines of a destroyed component are dropped; a routine is never destroyed while it runs.
class RoutineScheduler {
public:
    enum class enPhase : uint8_t { FIXED_STEP, FRAME, END_OF_FRAME };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Resumes every routine whose wait is over in this phase, then drops finished ones.
    void Resume(enPhase phase);
    // A component that started routines is being destroyed: its routines are dead from now on.
    void OwnerGone() { ++ownersGone_; }

    // Counters the awaitables read to fill in their waits.
    int64_t frame = 0;
    int64_t fixedStep = 0;
    bool inEndOfFrame = false;

private:
    struct Entry {
        Routine::Handle handle;
        // The routine's wait, copied out of its frame each time it suspends (only the routine
        // itself changes it).
        RoutineWait wait;
        Handle owner;
        const Component* ownerPtr = nullptr;
        RoutineId id = 0;
        bool stopped = false;
    };
    // A waiting routine as the lists of waits know it: the entry is found again by its id.
    struct Waiter {
        double until = 0.0;  // timed waits: the time waited for
        RoutineId id = 0;
    };

    static bool IsDead(const Entry& e);  // stopped, finished, or its owner is gone
    // Whether the entry is dead, counting one whose owner went as stopped.
    bool Forget(Entry& e);
    bool IsDue(const RoutineWait& wait, enPhase phase) const;
    // The entry of `id` (entries are kept in id order), or null once it has been dropped.
    Entry* Find(RoutineId id);
    // Files the routine under the wait it now suspends on.
    void SetWait(Entry& e, const RoutineWait& wait);
    void MarkStopped(Entry& e);
    // Moves the ids of the routines whose wait is over in this phase into `due`.
    void TakeDue(enPhase phase, std::vector<RoutineId>& due);
    void TakeDueTimed(std::vector<Waiter>& heap, double now, std::vector<RoutineId>& due);
    void TakeDueListed(std::vector<RoutineId>& listed, enPhase phase, std::vector<RoutineId>& due);
    void Compact();
    // Drops the filings of routines gone (their entries compacted away).
    void ForgetGone();

    // Every routine, in the order started (so in id order): a pass resumes the due ones in this order.
    std::vector<Entry> entries_;
    // Each waiting routine is filed once, under its wait: a pass looks only at the filings of its
    // phase, and of the timed ones only at those whose time has come (heaps, earliest first).
    std::vector<RoutineId> nextFrame_, endOfFrame_, fixedStep_;
    std::vector<Waiter> seconds_, realSeconds_;
    std::vector<RoutineId> due_;  // a pass's due ids (kept for its capacity)
    std::vector<Waiter> notYet_;  // timed filings whose time came before their first frame
    RoutineId nextId_ = 1;
    int running_ = 0;  // depth of Resume/Start calls in progress
    // Dead entries are dropped in batches: since the last compaction left only live ones, an
    // entry can have died only if it was stopped or finished, or its owner went (each counted).
    std::size_t stoppedSince_ = 0;
    std::size_t ownersGone_ = 0;
};

}  // namespace eng

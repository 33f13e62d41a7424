#pragma once
#include <limits>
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
        // itself changes it), so a pass over thousands of waiting routines stays in this list.
        RoutineWait wait;
        Handle owner;
        const Component* ownerPtr = nullptr;
        RoutineId id = 0;
        bool stopped = false;
    };
    static bool IsDead(const Entry& e);  // stopped, finished, or its owner is gone
    void MarkStopped(Entry& e);  // stopped or finished: never resumed, dropped by a compaction
    bool IsDue(const RoutineWait& wait, enPhase phase) const;
    // Whether any routine's wait can be over in this phase, from the waits' kinds and the
    // earliest times waited for: a pass that would resume nothing is not walked.
    bool AnyMayBeDue(enPhase phase) const;
    void SetWait(Entry& e, const RoutineWait& wait);
    void NoteUntil(const RoutineWait& wait);
    void Compact();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int running_ = 0;  // depth of Resume/Start calls in progress
    // Since the last compaction left only live entries, an entry can have died only if it was
    // stopped or finished, or its owner went (each counted here).
    std::size_t stopped_ = 0;
    std::size_t ownersGone_ = 0;
    // Live entries waiting on each kind of wait (a stopped one no longer counts), and no later
    // than the earliest time any timed wait of each clock is for (worked out again by every
    // frame pass).
    int waiting_[5] = {};
    double secondsFrom_ = std::numeric_limits<double>::infinity();
    double realSecondsFrom_ = std::numeric_limits<double>::infinity();
};

}  // namespace eng

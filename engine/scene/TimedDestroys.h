#pragma once
// The objects a world is to destroy once a delay has run, as World::Destroy(object, delay) asks:
// a heap by the time each is due, so a frame looks only at the ones whose time has come. A crowd
// throws thousands of short-lived puffs a second, and each one's delay was a routine of its own.
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"

namespace eng {

class SceneObject;

class TimedDestroys {
public:
    // Due once the scaled time reaches `until`, in frame `fromFrame` or a later one.
    void Add(SceneObject* object, double until, int64_t fromFrame);
    // Moves the objects due at `time` in `frame` into `due`, in the order they were asked for.
    void TakeDue(double time, int64_t frame, std::vector<Ref<SceneObject>>& due);
    bool Empty() const { return heap_.empty(); }

private:
    struct Timed {
        double until;
        int64_t fromFrame;
        uint64_t order;  // asked for so many before
        Ref<SceneObject> object;
    };
    static bool Later(const Timed& a, const Timed& b) { return a.until > b.until; }

    std::vector<Timed> heap_;
    // A frame's due ones before they are put in order, and those held for a later frame (kept
    // for their capacity).
    std::vector<Timed> taken_, held_;
    uint64_t asked_ = 0;
};

}  // namespace eng

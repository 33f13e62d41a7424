/*
 * Keeps delayed destroys in a heap; TakeDue pops those whose time has come, refiles any whose
 * first frame is still ahead and hands over the rest.
 */
#include "engine/scene/TimedDestroys.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace eng {

void TimedDestroys::Add(SceneObject* object, double until, int64_t fromFrame) {
    heap_.push_back({until, fromFrame, asked_++, Ref<SceneObject>(object)});
    // Comparing by later time puts the earliest `until` in front.
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

void TimedDestroys::TakeDue(double time, int64_t frame, std::vector<Ref<SceneObject>>& due) {
    while (!heap_.empty() && heap_.front().until <= time) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        Timed next = std::move(heap_.back());
        heap_.pop_back();
        // One asked for in this frame waits for a later one, however short its delay.
        (next.fromFrame > frame ? held_ : taken_).push_back(std::move(next));
    }
    // Refiled only after the loop, which would otherwise pop the same entry forever.
    for (Timed& t : held_) {
        heap_.push_back(std::move(t));
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    held_.clear();
    // With `until` 5 for order 0 and 3 for order 1, time 6 pops 1 first; sorting restores 0, 1.
    std::sort(taken_.begin(), taken_.end(), [](const Timed& a, const Timed& b) { return a.order < b.order; });
    for (Timed& t : taken_) due.push_back(std::move(t.object));
    taken_.clear();
}

}  // namespace eng

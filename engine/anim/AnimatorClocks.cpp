#include "engine/anim/AnimatorClocks.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace eng {

AnimatorClocks& AnimatorClocks::Of(World& world) {
    if (auto* clocks = world.GetService<AnimatorClocks>()) return *clocks;
    return world.AddService<AnimatorClocks>();
}

AnimatorClock& AnimatorClocks::Detached() {
    static AnimatorClock detached;
    return detached;
}

AnimatorClock& AnimatorClocks::Acquire(Animator& owner) {
    AnimatorClock* clock = nullptr;
    if (!free_.empty()) {
        clock = free_.back();
        free_.pop_back();
    } else {
        if (used_ == chunks_.size() * CHUNK) {
            chunks_.push_back(std::make_unique<AnimatorClock[]>(CHUNK));
            free_.reserve(chunks_.size() * CHUNK);
        }
        clock = &chunks_[used_ / CHUNK][used_ % CHUNK];
        ++used_;
    }
    *clock = AnimatorClock{};
    clock->owner = &owner;
    return *clock;
}

void AnimatorClocks::Release(AnimatorClock& clock) {
    clock = AnimatorClock{};
    free_.push_back(&clock);
}

void AnimatorClocks::OnAfterFrameHooks() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Clocks taken during the pass belong to animators not yet started: the pass leaves them.
    const std::size_t count = used_;
    for (std::size_t first = 0; first < count; first += CHUNK) {
        AnimatorClock* const chunk = chunks_[first / CHUNK].get();
        const std::size_t end = std::min(CHUNK, count - first);
        for (std::size_t i = 0; i < end; ++i) {
            AnimatorClock& c = chunk[i];
            if (!c.runnable) continue;
            const float delta = c.unscaled ? unscaled : scaled;
            // The frame an animator's update makes when nothing but its time moves (see
            // Animator::Update): the same step as last frame, no events, no transition due.
            if (delta == c.stepDelta && !c.hasEvents) {
                const double next = c.step > 0.0 ? c.normalized + c.step : c.normalized;
                if (next < c.retestFrom) {
                    c.normalized = next;
                    continue;
                }
            }
            c.owner->Update(delta);
        }
    }
}

}  // namespace eng

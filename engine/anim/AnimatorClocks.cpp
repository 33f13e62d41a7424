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

AnimatorClocks::Place AnimatorClocks::Detached() {
    static const auto detached = [] {
        auto block = std::make_unique<AnimatorClockBlock>();
        block->Clear(0);
        return block;
    }();
    return {detached.get(), 0};
}

AnimatorClocks::Place AnimatorClocks::Acquire(Animator& owner) {
    Place place{};
    if (!free_.empty()) {
        place = free_.back();
        free_.pop_back();
    } else {
        if (used_ == blocks_.size() * AnimatorClockBlock::SIZE) {
            blocks_.push_back(std::make_unique<AnimatorClockBlock>());
            free_.reserve(blocks_.size() * AnimatorClockBlock::SIZE);
        }
        place = {blocks_[used_ / AnimatorClockBlock::SIZE].get(),
                 static_cast<uint16_t>(used_ % AnimatorClockBlock::SIZE)};
        ++used_;
    }
    place.block->Clear(place.index);
    place.block->owner[place.index] = &owner;
    return place;
}

void AnimatorClocks::Release(Place place) {
    place.block->Clear(place.index);
    free_.push_back(place);
}

void AnimatorClocks::OnAfterFrameHooks() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Clocks taken during the pass belong to animators not yet started: the pass leaves them.
    const std::size_t count = used_;
    for (std::size_t first = 0; first < count; first += AnimatorClockBlock::SIZE) {
        AnimatorClockBlock& b = *blocks_[first / AnimatorClockBlock::SIZE];
        const std::size_t end = std::min(AnimatorClockBlock::SIZE, count - first);
        for (std::size_t i = 0; i < end; ++i) {
            const uint8_t flags = b.flags[i];
            if (!(flags & AnimatorClockBlock::RUNNABLE)) continue;
            const float delta = flags & AnimatorClockBlock::UNSCALED ? unscaled : scaled;
            // The frame an animator's update makes when nothing but its time moves (see
            // Animator::Update): the same step as last frame, no events, no transition due.
            if (delta == b.stepDelta[i] && !(flags & AnimatorClockBlock::HAS_EVENTS)) {
                const double step = b.step[i];
                const double next = step > 0.0 ? b.normalized[i] + step : b.normalized[i];
                if (next < b.retestFrom[i]) {
                    b.normalized[i] = next;
                    continue;
                }
            }
            b.owner[i]->Update(delta);
        }
    }
}

}  // namespace eng

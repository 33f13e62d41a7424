#include "engine/anim/AnimatorClocks.h"

#include <algorithm>
#include <bit>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace eng {

void AnimatorClockBlock::Clear(std::size_t i) {
    normalized[i] = 0.0;
    step[i] = 0.0;
    stepDelta[i] = std::numeric_limits<float>::quiet_NaN();
    retestFrom[i] = RETEST_NOW;
    flags[i] = 0;
    restingSince[i] = 0;
    awake[i / 64] |= uint64_t{1} << (i % 64);
    owner[i] = nullptr;
}

void AnimatorClockBlock::CatchUp(std::size_t i) {
    if (!table) return;
    const uint32_t now = table->SettledFrame(*this, i);
    // The same additions the frames would have made, one by one, so the time is the same to the
    // last bit. Steps are never negative; a zero step adds nothing.
    const double s = step[i];
    if (s > 0.0) {
        double t = normalized[i];
        for (uint32_t f = restingSince[i]; f != now; ++f) t += s;
        normalized[i] = t;
    }
    restingSince[i] = now;
}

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
            blocks_.back()->table = this;
            blocks_.back()->number = static_cast<uint32_t>(blocks_.size() - 1);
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

void AnimatorClocks::WakeResting(bool scaledChanged, bool unscaledChanged) {
    for (std::size_t first = 0; first < used_; first += AnimatorClockBlock::SIZE) {
        AnimatorClockBlock& b = *blocks_[first / AnimatorClockBlock::SIZE];
        const std::size_t end = std::min(AnimatorClockBlock::SIZE, used_ - first);
        for (std::size_t i = 0; i < end; ++i) {
            const bool unscaled = b.flags[i] & AnimatorClockBlock::UNSCALED;
            if (unscaled ? unscaledChanged : scaledChanged) b.Wake(i);
        }
    }
}

// One awake clock's frame: what the animator's update does when nothing but its time moves (see
// Animator::Update), the same step as last frame with no events and no transition due, or else the
// update itself. A clock that leaves the frame resting goes to sleep.
void AnimatorClocks::Step(AnimatorClockBlock& b, std::size_t i, float scaled, float unscaled) {
    const uint64_t bit = uint64_t{1} << (i % 64);
    if (!(b.flags[i] & AnimatorClockBlock::RUNNABLE)) {
        b.awake[i / 64] &= ~bit;  // it moves again once it is runnable, which wakes it
        return;
    }
    const float delta = b.flags[i] & AnimatorClockBlock::UNSCALED ? unscaled : scaled;
    bool moved = false;
    if (delta == b.stepDelta[i] && !(b.flags[i] & AnimatorClockBlock::HAS_EVENTS)) {
        const double step = b.step[i];
        const double next = step > 0.0 ? b.normalized[i] + step : b.normalized[i];
        if (next < b.retestFrom[i]) {
            b.normalized[i] = next;
            moved = true;
        }
    }
    if (!moved) b.owner[i]->Update(delta);
    const bool rests = (b.flags[i] & (AnimatorClockBlock::RUNNABLE | AnimatorClockBlock::HAS_EVENTS)) ==
                           AnimatorClockBlock::RUNNABLE &&
                       b.retestFrom[i] == std::numeric_limits<float>::infinity() && b.stepDelta[i] == delta;
    if (rests) {
        b.awake[i / 64] &= ~bit;
        b.restingSince[i] = frames_ + 1;  // this frame's step is in
    }
}

void AnimatorClocks::OnAfterFrameHooks() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    const bool scaledChanged = !(scaled == lastScaled_), unscaledChanged = !(unscaled == lastUnscaled_);
    if (scaledChanged || unscaledChanged) WakeResting(scaledChanged, unscaledChanged);
    lastScaled_ = scaled;
    lastUnscaled_ = unscaled;
    // Clocks taken during the pass belong to animators not yet started: the pass leaves them.
    const std::size_t count = used_;
    passing_ = true;
    for (std::size_t first = 0; first < count; first += AnimatorClockBlock::SIZE) {
        AnimatorClockBlock& b = *blocks_[first / AnimatorClockBlock::SIZE];
        passBlock_ = b.number;
        const std::size_t end = std::min(AnimatorClockBlock::SIZE, count - first);
        for (std::size_t w = 0; w * 64 < end; ++w) {
            // Read again after each step: an update may wake a clock further on.
            for (uint64_t bits = b.awake[w]; bits != 0;) {
                const std::size_t bit = static_cast<std::size_t>(std::countr_zero(bits));
                const std::size_t i = w * 64 + bit;
                if (i >= end) break;
                passPlace_ = i;
                Step(b, i, scaled, unscaled);
                bits = bit == 63 ? 0 : b.awake[w] & (~uint64_t{0} << (bit + 1));
            }
        }
    }
    passing_ = false;
    ++frames_;
}

}  // namespace eng

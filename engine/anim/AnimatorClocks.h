#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/WorldService.h"

namespace eng {

class Animator;
class AnimatorClocks;
class World;

// A block of animator clocks, each field in its own array. Blocks never move, so an animator
// keeps its block and its place in it.
//
// Most clocks, most frames, only add their step to their normalized time: same frame time, no
// events, no transition that could be due. Such a clock rests: the pass leaves it alone, and its
// time is brought up to date, adding the same step once for each frame it rested, exactly as the
// frames would have, only when something reads or changes it. A clock is awake (the pass steps
// it) from anything that changes it until a frame leaves it resting again.
struct AnimatorClockBlock {
    static constexpr std::size_t SIZE = 1024;
    static constexpr std::size_t WORDS = SIZE / 64;
    // Transitions are tested again once normalized time reaches retestFrom; RETEST_NOW tests them
    // at the next update.
    static constexpr float RETEST_NOW = -1.0f;
    enum : uint8_t { RUNNABLE = 1, HAS_EVENTS = 2, UNSCALED = 4 };

    double normalized[SIZE];  // normalized time in the current state (of a resting clock: at rest)
    // The step an update of stepDelta seconds makes: frames mostly last the same, so the division
    // is made when the frame time, the speed or the state changes. NaN: none yet.
    double step[SIZE];
    float stepDelta[SIZE];
    float retestFrom[SIZE];
    // RUNNABLE: the owner is started, enabled and active, so its clock moves; HAS_EVENTS: its clip
    // has events, which updates walk; UNSCALED: it runs on real frame time.
    uint8_t flags[SIZE];
    uint32_t restingSince[SIZE];      // the table's frame count when a resting clock's time was right
    uint64_t awake[WORDS];            // one bit a place: the pass steps it
    Animator* owner[SIZE];            // null: a free place
    AnimatorClocks* table = nullptr;  // null for the detached block, whose clocks never move
    uint32_t number = 0;              // its place among the table's blocks

    bool Awake(std::size_t i) const { return (awake[i / 64] >> (i % 64)) & 1u; }
    bool Resting(std::size_t i) const { return (flags[i] & RUNNABLE) && !Awake(i); }
    // Brings a resting clock's time up to date; it stays resting.
    void Settle(std::size_t i) {
        if (Resting(i)) CatchUp(i);
    }
    // Wakes a clock about to change (its time brought up to date first).
    void Wake(std::size_t i) {
        if (Awake(i)) return;
        Settle(i);
        awake[i / 64] |= uint64_t{1} << (i % 64);
    }
    // Wakes a clock whose time is about to be set afresh: the frames it rested are not added.
    void WakeToSet(std::size_t i) { awake[i / 64] |= uint64_t{1} << (i % 64); }
    // A place as a new or freed clock holds it: awake, not runnable.
    void Clear(std::size_t i);

private:
    void CatchUp(std::size_t i);
};

// A world's animator clocks, and the pass that moves them once a frame after the frame hooks.
// Every person has an animator; visiting each one every frame cost two scattered cache lines and
// a call, where a frame mostly just adds a step to a clock. The pass visits only the awake
// clocks, in the order of their places, and calls an animator only when its frame time changed,
// its clip has events, or its transitions are due. A frame whose duration differs from the last
// wakes every resting clock.
class AnimatorClocks : public WorldService {
public:
    struct Place {
        AnimatorClockBlock* block;
        uint16_t index;
    };

    // The world's table, made with its first animator.
    static AnimatorClocks& Of(World& world);

    Place Acquire(Animator& owner);
    void Release(Place place);
    // Where an animator keeps its clock while it is on no object (while being made, once
    // destroyed): written to, never stepped.
    static Place Detached();

    void OnAfterFrameHooks() override;

private:
    friend struct AnimatorClockBlock;
    // The frame a resting clock's time is brought up to: during the pass, one more for the clocks
    // it has passed, as if every clock moved in its turn.
    uint32_t SettledFrame(const AnimatorClockBlock& block, std::size_t i) const {
        const bool passed = passing_ && (block.number < passBlock_ || (block.number == passBlock_ && i < passPlace_));
        return frames_ + (passed ? 1u : 0u);
    }
    void Step(AnimatorClockBlock& b, std::size_t i, float scaled, float unscaled);
    void WakeResting(bool scaledChanged, bool unscaledChanged);

    std::vector<std::unique_ptr<AnimatorClockBlock>> blocks_;
    std::vector<Place> free_;  // room for every clock, so a release never allocates
    std::size_t used_ = 0;     // places handed out at least once, from the front
    uint32_t frames_ = 0;      // passes made
    bool passing_ = false;
    uint32_t passBlock_ = 0;
    std::size_t passPlace_ = 0;
    float lastScaled_ = std::numeric_limits<float>::quiet_NaN();
    float lastUnscaled_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace eng

#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/WorldService.h"

namespace eng {

class Animator;
class World;

// A block of animator clocks, each field in its own array: the pass over them reads only what
// decides whether a frame needs more than adding a step, 25 bytes a clock. Blocks never move, so
// an animator keeps its block and its place in it.
struct AnimatorClockBlock {
    static constexpr std::size_t SIZE = 1024;
    // Transitions are tested again once normalized time reaches retestFrom; RETEST_NOW tests them
    // at the next update.
    static constexpr float RETEST_NOW = -1.0f;
    enum : uint8_t { RUNNABLE = 1, HAS_EVENTS = 2, UNSCALED = 4 };

    double normalized[SIZE];  // normalized time in the current state
    // The step an update of stepDelta seconds makes: frames mostly last the same, so the division
    // is made when the frame time, the speed or the state changes. NaN: none yet.
    double step[SIZE];
    float stepDelta[SIZE];
    float retestFrom[SIZE];
    // RUNNABLE: the owner is started, enabled and active, so the pass steps it; HAS_EVENTS: its
    // clip has events, which updates walk; UNSCALED: it runs on real frame time.
    uint8_t flags[SIZE];
    Animator* owner[SIZE];  // null: a free place

    // A place as a new or freed clock holds it.
    void Clear(std::size_t i) {
        normalized[i] = 0.0;
        step[i] = 0.0;
        stepDelta[i] = std::numeric_limits<float>::quiet_NaN();
        retestFrom[i] = RETEST_NOW;
        flags[i] = 0;
        owner[i] = nullptr;
    }
};

// A world's animator clocks side by side, and the pass that moves them once a frame after the
// frame hooks. Every person has an animator; visiting each one every frame cost two scattered cache
// lines and a call, where a frame mostly just adds a step to a clock. The pass reads the clocks in
// order and calls an animator only when its frame time changed, its clip has events, or its
// transitions are due. Animators step in the order of their places.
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
    std::vector<std::unique_ptr<AnimatorClockBlock>> blocks_;
    std::vector<Place> free_;  // room for every clock, so a release never allocates
    std::size_t used_ = 0;     // places handed out at least once, from the front
};

}  // namespace eng

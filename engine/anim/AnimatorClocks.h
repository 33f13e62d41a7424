#pragma once
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/WorldService.h"

namespace eng {

class Animator;
class World;

// What an animator's frame moves: its normalized time and what decides whether a frame needs more
// than adding a step to it. The animator reads and writes it through a pointer that stays put.
struct AnimatorClock {
    // Transitions are tested again once normalized time reaches retestFrom; RETEST_NOW tests them
    // at the next update.
    static constexpr float RETEST_NOW = -1.0f;

    double normalized = 0.0;  // normalized time in the current state
    // The step an update of stepDelta seconds makes: frames mostly last the same, so the division
    // is made when the frame time, the speed or the state changes. NaN: none yet.
    double step = 0.0;
    float stepDelta = std::numeric_limits<float>::quiet_NaN();
    float retestFrom = RETEST_NOW;
    Animator* owner = nullptr;  // null: a free place in the table
    bool runnable = false;      // the owner is started, enabled and active: the pass steps it
    bool hasEvents = false;     // the current clip has events: updates walk them
    bool unscaled = false;      // runs on real frame time
};

// A world's animator clocks side by side, and the pass that moves them once a frame after the
// frame hooks. Every person has an animator; visiting each one every frame cost two scattered cache
// lines and a call, where a frame mostly just adds a step to a clock. The pass reads the table in
// order and calls an animator only when its frame time changed, its clip has events, or its
// transitions are due. Animators step in the order of their places in the table.
class AnimatorClocks : public WorldService {
public:
    // The world's table, made with its first animator.
    static AnimatorClocks& Of(World& world);

    AnimatorClock& Acquire(Animator& owner);
    void Release(AnimatorClock& clock);
    // Where an animator keeps its clock while it is on no object (while being made, once
    // destroyed): written to, never stepped.
    static AnimatorClock& Detached();

    void OnAfterFrameHooks() override;

private:
    static constexpr std::size_t CHUNK = 1024;  // clocks per block; blocks never move
    std::vector<std::unique_ptr<AnimatorClock[]>> chunks_;
    std::vector<AnimatorClock*> free_;  // room for every clock, so a release never allocates
    std::size_t used_ = 0;              // places handed out at least once, from the front
};

}  // namespace eng

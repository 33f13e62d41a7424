/*
 * Builds the three character controllers from one Idle and Run graph, to which the leader's adds
 * Dance. SceneAnimators builds them on its first call.
 */
#include "game/scene/CharacterAnimators.h"

#include <cassert>

#include "engine/anim/AnimatorControllerBuilder.h"
#include "game/control/RunningFlag.h"

namespace game {

namespace {

eng::AnimatorControllerPtr IdleRun(const char* name, float runSeconds, bool withDance) {
    eng::AnimatorControllerBuilder b(name);
    b.Bool(RUNNING.Name()).State("Idle", eng::AnimationClip::Looping("idle", 1.6f));
    b.State("Run", eng::AnimationClip::Looping("run", runSeconds));
    if (withDance) b.Bool("Show").State("Dance", eng::AnimationClip::Looping("dance", 1.2f));
    b.Transition("Idle", "Run").WhenBool(RUNNING.Name(), true);
    b.Transition("Run", "Idle").WhenBool(RUNNING.Name(), false);
    if (withDance) {
        // Show can interrupt Idle or Run; clearing it leads back through Idle, which goes on to
        // Run if Running is true.
        b.AnyTransition("Dance").WhenBool("Show", true);
        b.Transition("Dance", "Idle").WhenBool("Show", false);
    }
    eng::AnimatorControllerBuildResult built = b.Build();
    assert(built && "the characters' controllers are fixed; a build error is a programming error");
    return std::move(built).Value();
}

}  // namespace

const CharacterAnimators& SceneAnimators() {
    static const CharacterAnimators animators{IdleRun("neutral", 0.9f, false), IdleRun("zombie", 0.6f, false),
                                              IdleRun("leader", 0.55f, true)};
    return animators;
}

}  // namespace game

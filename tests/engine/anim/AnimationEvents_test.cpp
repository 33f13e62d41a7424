/*
 * Checks when an Animator calls the methods named by its clips' events, and with which integer. A
 * test builds a controller, registers handlers on the fixture's animator and runs frames; the
 * calls land in one shared list that is compared in order. Event times are fractions of the clip's
 * length, not seconds. The later tests change things under the animator's feet: a handler that
 * jumps or swaps the controller, a destroyed receiver, and a name nobody has registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AnimFixture.h"
#include "engine/platform/Log.h"

using eng::AnimationClip;
using eng::AnimatorController;

namespace {

using Calls = std::vector<std::pair<std::string, int>>;

// A component that records the animation events it is registered for.
class Receiver : public eng::Component {
public:
    explicit Receiver(Calls& calls) : calls_(calls) {}
    // The last argument names this component as the owner of the handler. The handler uses the
    // component, so the animator must stop calling it once the owner is destroyed.
    void Listen(eng::Animator& animator, const std::string& method) {
        animator.RegisterAnimationEvent(
            method, [this, method](int n) { calls_.emplace_back(method, n); }, this);
    }

private:
    // Refers to the fixture's list, so the recorded calls remain after the receiver is destroyed.
    Calls& calls_;
};

class AnimationEvents : public AnimFixture {
protected:
    // Make has to run first, since it creates the object and the animator used here.
    Receiver& Listen(std::initializer_list<const char*> methods) {
        auto* r = object->AddComponent<Receiver>(calls);
        for (const char* m : methods) r->Listen(*animator, m);
        return *r;
    }
    Calls calls;
};

TEST_F(AnimationEvents, LoopingClipFiresEachEventOncePerPassWithItsInteger) {
    Make(AnimatorController::Builder()
             .State("Walk", AnimationClip::Looping("walk", 1.0f).Event(0.0f, "Step", 1).Event(0.5f, "Step", 2))
             .Build());
    Listen({"Step"});
    // In 2.25 s the events fall at 0, 0.5, 1, 1.5 and 2 s, which gives five calls.
    Seconds(2.25f);
    const Calls expected{{"Step", 1}, {"Step", 2}, {"Step", 1}, {"Step", 2}, {"Step", 1}};
    EXPECT_EQ(calls, expected);
}

TEST_F(AnimationEvents, ALongFrameStillFiresEveryPassItCrosses) {
    Make(AnimatorController::Builder()
             .State("Spin", AnimationClip::Looping("spin", 0.1f).Event(0.5f, "Tick", 9))
             .Build());
    Listen({"Tick"});
    // A frame of 0.3 s over a clip of 0.1 s crosses the event at 0.05, 0.15 and 0.25 s.
    Frames(1, 0.3f);  // three passes in one frame
    EXPECT_EQ(calls.size(), 3u);
    for (const auto& c : calls) EXPECT_EQ(c.second, 9);
}

TEST_F(AnimationEvents, OnceClipFiresItsEndEventExactlyOnce) {
    Make(AnimatorController::Builder().State("Show", AnimationClip::Once("show", 0.5f).Event(1.0f, "Done")).Build());
    Listen({"Done"});
    // The clip ends at 0.5 s, so its end event is still 0.05 s away. The long wait that follows
    // shows that the stopped clip does not fire it again.
    Seconds(0.45f);
    EXPECT_TRUE(calls.empty());
    Seconds(2.0f);
    EXPECT_EQ(calls, (Calls{{"Done", 0}}));
}

TEST_F(AnimationEvents, PlayFromMidClipSkipsEarlierEvents) {
    Make(AnimatorController::Builder()
             .State("Idle")
             .State("Dance", AnimationClip::Once("dance", 1.0f).Event(0.2f, "E", 1).Event(0.6f, "E", 2))
             .Build());
    Listen({"E"});
    animator->Play("Dance", 0.6f);
    Frames(1);
    EXPECT_EQ(calls, (Calls{{"E", 2}})) << "an event at the start time fires, earlier ones do not";
}

// A tutorial-like sequence: each "Next" moves one step, each step's events say what it awaits.
TEST_F(AnimationEvents, StepSequenceCallsBackOnEntryAndAtTheEnd) {
    // An Event call on the builder belongs to the state added last, so the first two go to Hello
    // and the other two to Bye.
    Make(AnimatorController::Builder("tutorial")
             .Trigger("Next")
             .State("Waiting")
             .State("Hello", AnimationClip::Once("hello", 0.5f))
             .Event(0.0f, "SetDialogueText", 1)
             .Event(1.0f, "ApplyClick")
             .State("Bye", AnimationClip::Once("bye", 0.5f))
             .Event(0.0f, "SetDialogueText", 2)
             .Event(1.0f, "EndTutor")
             .Transition("Waiting", "Hello")
             .WhenTrigger("Next")
             .Transition("Hello", "Bye")
             .WhenTrigger("Next")
             .Build());
    Listen({"SetDialogueText", "ApplyClick", "EndTutor"});
    Seconds(1.0f);
    EXPECT_TRUE(calls.empty());
    animator->SetTrigger("Next");
    Frames(1);
    EXPECT_EQ(calls, (Calls{{"SetDialogueText", 1}})) << "the entry event fires in the frame of the transition";
    animator->SetTrigger("Next");  // a tap before the step awaits one still moves on: the game guards that
    Frames(1);
    // Bye lasts 0.5 s, so a full second is enough to reach its end event.
    Seconds(1.0f);
    EXPECT_EQ(calls, (Calls{{"SetDialogueText", 1}, {"SetDialogueText", 2}, {"EndTutor", 0}}))
        << "leaving Hello early skips its ApplyClick";
}

TEST_F(AnimationEvents, HandlerThatJumpsStopsTheRestOfTheOldClip) {
    // Both events sit at the same time, so they are due in the same frame. Once Jump has moved to
    // B, the animator must drop Late instead of finishing its walk through A's events.
    Make(AnimatorController::Builder()
             .State("A", AnimationClip::Once("a", 1.0f).Event(0.5f, "Jump").Event(0.5f, "Late"))
             .State("B", AnimationClip::Looping("b", 1.0f))
             .Build());
    Listen({"Late"});
    animator->RegisterAnimationEvent("Jump", [this] {
        calls.emplace_back("Jump", 0);
        animator->Play("B");
    });
    Seconds(1.0f);
    EXPECT_EQ(calls, (Calls{{"Jump", 0}}));
    EXPECT_EQ(animator->CurrentStateName(), "B");
}

TEST_F(AnimationEvents, HandlerMaySwapTheControllerItIsCalledFrom) {
    Make(
        AnimatorController::Builder("first").State("A", AnimationClip::Looping("a", 1.0f).Event(0.5f, "Swap")).Build());
    // The handler captures this by reference, so it has to live until the frames below have run.
    auto second = RunningController("second");
    animator->RegisterAnimationEvent("Swap", [this, &second] { animator->SetController(second.Value()); });
    auto first = animator->Controller();
    first = nullptr;  // the animator holds the only reference when the handler replaces it
    // Swap fires at 0.5 s, while the animator is still working through the first controller's
    // clip. That controller has to stay alive until the handler returns, although the animator no
    // longer points to it.
    Seconds(1.0f);
    EXPECT_EQ(animator->Controller()->Name(), "second");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimationEvents, UnknownMethodIsLoggedOnceAndNothingBreaks) {
    Make(AnimatorController::Builder("steps")
             .State("Walk", AnimationClip::Looping("walk", 0.2f).Event(0.5f, "Nobody").Event(0.7f, "Step"))
             .Build());
    Listen({"Step"});
    eng::LogCapture log;
    // Five passes of 0.2 s: the unknown event comes up five times but may be logged only once.
    Seconds(1.0f);
    EXPECT_EQ(log.Count("animation event \"Nobody\""), 1u);
    EXPECT_EQ(calls.size(), 5u) << "the known event still fires every pass";
}

TEST_F(AnimationEvents, DestroyedOwnerIsNotCalledAndLateRegistrationIsPickedUp) {
    Make(AnimatorController::Builder().State("Walk", AnimationClip::Looping("walk", 1.0f).Event(0.5f, "Step")).Build());
    Receiver& r = Listen({"Step"});
    // Destroys only the component; the object and its animator go on playing.
    world->Destroy(&r);
    Seconds(1.0f);
    EXPECT_TRUE(calls.empty());
    Listen({"Step"});  // a new receiver registers the same name
    Seconds(1.0f);
    // The clip is in its second pass, so the new receiver gets the event at 1.5 s and nothing from
    // the first pass.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AnimationEvents, RegisteredMethodsSurviveAControllerSwap) {
    Make(RunningController());
    // No clip of the current controller has a Cheer event. The registration belongs to the
    // animator and waits for a clip that does.
    Listen({"Cheer"});
    animator->SetController(AnimatorController::Builder()
                                .State("Win", AnimationClip::Once("win", 0.5f).Event(0.5f, "Cheer", 3))
                                .Build()
                                .Value());
    // The event lies halfway through a clip of 0.5 s, at 0.25 s.
    Seconds(0.5f);
    EXPECT_EQ(calls, (Calls{{"Cheer", 3}}));
}

}  // namespace

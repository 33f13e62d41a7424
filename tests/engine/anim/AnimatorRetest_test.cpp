// An animator tests its transitions again only when something they depend on may have changed: a
// parameter, the state, or the state's time reaching an exit time. These cases change exactly one
// of those after the animator has settled, and expect the move on the frame it is due.
#include <gtest/gtest.h>

#include "AnimFixture.h"

using eng::AnimationClip;
using eng::AnimatorController;
using eng::enAnimCompare;

namespace {

using AnimatorRetest = AnimFixture;

TEST_F(AnimatorRetest, ExitTimesAreReachedInTurnWithoutAnyWrite) {
    // C's gate opens first but its condition fails; B needs only its later exit time.
    auto& a = Make(AnimatorController::Builder()
                       .Bool("Y")
                       .State("A", AnimationClip::Looping("a", 1.0f))
                       .State("B")
                       .State("C")
                       .Transition("A", "B")
                       .ExitTime(0.75f)
                       .Transition("A", "C")
                       .ExitTime(0.25f)
                       .WhenBool("Y", true)
                       .Build());
    Frames(14);
    EXPECT_EQ(a.CurrentStateName(), "A");
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "A") << "C's gate is open, Y is false";
    Frames(28);
    EXPECT_EQ(a.CurrentStateName(), "A");
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "B");
}

TEST_F(AnimatorRetest, ExitTimePastTheFirstPassOfALoop) {
    auto& a = Make(AnimatorController::Builder()
                       .State("A", AnimationClip::Looping("a", 0.5f))
                       .State("B")
                       .Transition("A", "B")
                       .ExitTime(2.5f)
                       .Build());
    Seconds(1.2f);
    EXPECT_EQ(a.CurrentStateName(), "A");
    Seconds(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "B");
}

TEST_F(AnimatorRetest, ParameterWrittenAfterSettlingIsSeenNextFrame) {
    auto& a = Make(AnimatorController::Builder()
                       .Bool("X")
                       .Trigger("Show")
                       .Int("I")
                       .Float("F")
                       .State("A", AnimationClip::Looping("a", 1.0f))
                       .State("B")
                       .State("C")
                       .State("Dance")
                       .Transition("A", "B")
                       .WhenFloat("F", enAnimCompare::GREATER, 0.5f)
                       .Transition("B", "C")
                       .WhenInt("I", enAnimCompare::EQUALS, 2)
                       .Transition("C", "A")
                       .ExitTime(0.5f)
                       .WhenBool("X", true)
                       .AnyTransition("Dance")
                       .WhenTrigger("Show")
                       .Build());
    Frames(5);
    a.SetFloat("F", 0.4f);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "A");
    a.SetFloat("F", 0.6f);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "B");
    Frames(5);
    a.SetInteger("I", 2);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "C");
    a.SetInteger("I", 0);  // so B stays once reached again

    // X comes true before C's exit time: the move waits for the time, not for another write.
    Frames(5);
    a.SetBool("X", true);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "C");
    Seconds(0.5f);
    EXPECT_EQ(a.CurrentStateName(), "B") << "back to A at C's exit time, and on to B the next frame";

    Frames(5);
    a.SetTrigger("Show");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Dance");
    EXPECT_FALSE(a.GetTrigger("Show"));
}

TEST_F(AnimatorRetest, EnteringAStateTestsItsTransitionsAgain) {
    // Go is true by default, so A leaves for B at once; C leaves for A at once.
    auto built = AnimatorController::Builder("first")
                     .Bool("Go", true)
                     .State("A", AnimationClip::Looping("a", 1.0f))
                     .State("B", AnimationClip::Looping("b", 1.0f))
                     .State("C")
                     .Transition("A", "B")
                     .ExitTime(0.5f)
                     .WhenBool("Go", true)
                     .Transition("C", "A")
                     .WhenBool("Go", true)
                     .Build();
    auto& a = Make(built);
    Seconds(0.6f);
    EXPECT_EQ(a.CurrentStateName(), "B");

    a.Play("C");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "A") << "Play entered a state whose transition holds";

    Seconds(0.6f);
    EXPECT_EQ(a.CurrentStateName(), "B");
    a.Play("A", 0.1f);  // back before the exit time: it has to be reached again
    Seconds(0.3f);
    EXPECT_EQ(a.CurrentStateName(), "A");
    Seconds(0.2f);
    EXPECT_EQ(a.CurrentStateName(), "B");

    object->SetActive(false);  // resets to A at time 0
    object->SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "A");
    Seconds(0.6f);
    EXPECT_EQ(a.CurrentStateName(), "B");

    const auto second = AnimatorController::Builder("second")
                            .Bool("Go", true)
                            .State("S")
                            .State("T")
                            .Transition("S", "T")
                            .WhenBool("Go", true)
                            .Build();
    ASSERT_TRUE(second) << second.ErrorMessage();
    a.SetController(second.Value());
    EXPECT_EQ(a.CurrentStateName(), "S");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "T") << "a new controller's default state is tested";
}

TEST_F(AnimatorRetest, EventHandlerWriteMovesInTheSameFrame) {
    auto& a = Make(AnimatorController::Builder()
                       .Bool("Tired")
                       .State("Run", AnimationClip::Looping("run", 1.0f).Event(0.5f, "Gasp"))
                       .State("Idle")
                       .Transition("Run", "Idle")
                       .WhenBool("Tired", true)
                       .Build());
    bool gasped = false;
    a.RegisterAnimationEvent("Gasp", [&] {
        gasped = true;
        a.SetBool("Tired", true);
    });
    for (int frame = 0; frame < 60 && !gasped; ++frame) {
        EXPECT_EQ(a.CurrentStateName(), "Run");
        Frames(1);
    }
    ASSERT_TRUE(gasped);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

}  // namespace

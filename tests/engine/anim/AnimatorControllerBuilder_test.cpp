/*
 * Checks what the controller builder produces from a chain of declarations and what it refuses.
 * Valid chains are built and the finished controller is inspected: names resolved to indices,
 * transitions grouped by source state, events sorted by time. Faulty chains come from a table in
 * which each entry extends a builder with one mistake and names a piece of the expected error.
 * Mistakes surface at Build, whose result is either a controller or a message, so a test looks at
 * the result before it touches the value.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimatorController.h"

using eng::AnimationClip;
using eng::AnimatorController;
using eng::enAnimCompare;
using Builder = eng::AnimatorControllerBuilder;

namespace {

// A valid starting point with one parameter of each kind and two states. The refusal cases add a
// single mistake to it, so the error can only come from that addition. Its name matters: the
// refusal test searches each message for "base". Run is declared last, so an Event added straight
// after this belongs to Run.
Builder Base() {
    return Builder("base")
        .Bool("Running")
        .Trigger("Show")
        .Int("Step", 2)
        .Float("Speed", 0.5f)
        .State("Idle", AnimationClip::Looping("idle", 1.0f))
        .State("Run", AnimationClip::Looping("run", 0.5f));
}

TEST(AnimatorControllerBuilder, ResolvesNamesDefaultsAndTransitionLayout) {
    // Transitions are declared out of state order, with the any-state one in the middle, so the
    // lookups below show that each landed under its own source. Conditions and exit times attach
    // to the transition declared just before them.
    auto built = Base()
                     .DefaultState("Run")
                     .Transition("Run", "Idle")
                     .WhenBool("Running", false)
                     .AnyTransition("Idle")
                     .WhenTrigger("Show")
                     .Transition("Idle", "Run")
                     .WhenInt("Step", enAnimCompare::GREATER, 3)
                     .ExitTime(0.5f)
                     .Build();
    // Must be an ASSERT: the next line dereferences the value, which a failed build does not have.
    ASSERT_TRUE(built) << built.ErrorMessage();
    const AnimatorController& c = *built.Value();
    EXPECT_EQ(c.DefaultState(), c.FindState("Run"));
    EXPECT_EQ(c.Parameter(c.FindParameter("Step")).defaultValue.i, 2);
    EXPECT_FLOAT_EQ(c.Parameter(c.FindParameter("Speed")).defaultValue.f, 0.5f);
    EXPECT_EQ(c.FindParameter("Nope"), -1);
    ASSERT_EQ(c.AnyStateTransitions().size(), 1u);
    EXPECT_EQ(c.AnyStateTransitions()[0].to, c.FindState("Idle"));
    ASSERT_EQ(c.TransitionsFrom(c.FindState("Idle")).size(), 1u);
    EXPECT_FLOAT_EQ(c.TransitionsFrom(c.FindState("Idle"))[0].exitTime, 0.5f);
    ASSERT_EQ(c.TransitionsFrom(c.FindState("Run")).size(), 1u);
    // A transition does not hand out its conditions itself; the controller that owns it looks them
    // up.
    const auto cond = c.Conditions(c.TransitionsFrom(c.FindState("Run"))[0]);
    ASSERT_EQ(cond.size(), 1u);
    EXPECT_EQ(cond[0].parameter, c.FindParameter("Running"));
}

// Events are declared at 0.9, 0.1 and 0.5 and must come out as 0.1, 0.5, 0.9, so the integer
// arguments read 1, none, 2. The two "Step" events share one method index and "Other" has its own,
// which leaves two names for three events.
TEST(AnimatorControllerBuilder, SortsEventsAndInternsMethodNames) {
    auto built = Builder("events")
                     .State("A", AnimationClip::Once("a", 1.0f))
                     .Event(0.9f, "Step", 2)
                     .Event(0.1f, "Step", 1)
                     .Event(0.5f, "Other")
                     .Build();
    ASSERT_TRUE(built) << built.ErrorMessage();
    const auto& events = built.Value()->State(0).clip.events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].intArgument, 1);
    EXPECT_EQ(events[1].method, "Other");
    EXPECT_EQ(events[2].intArgument, 2);
    ASSERT_EQ(built.Value()->EventMethods().size(), 2u);
    EXPECT_EQ(events[0].methodIndex, events[2].methodIndex);
    EXPECT_NE(events[0].methodIndex, events[1].methodIndex);
}

// One refused chain. The builder is made by a function, so it is put together inside the running
// test and not while the table is set up.
struct BadCase {
    const char* what;
    std::function<Builder()> make;
    const char* message;  // part of the error Build must give
};

class AnimatorControllerBuilderRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimatorControllerBuilderRefuses, WithAClearMessage) {
    const auto built = GetParam().make().Build();
    EXPECT_FALSE(built);
    // Only a part of the message is compared, so its wording around that part may change freely.
    EXPECT_NE(built.ErrorMessage().find(GetParam().message), std::string::npos) << built.ErrorMessage();
    EXPECT_NE(built.ErrorMessage().find("\"base\""), std::string::npos)
        << "names the controller: " << built.ErrorMessage();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerBuilderRefuses,
    ::testing::Values(
        BadCase{"no states", [] { return Builder("base").Bool("Running"); }, "has no states"},
        BadCase{"duplicate parameter", [] { return Base().Int("Running"); }, "parameter \"Running\" is declared twice"},
        BadCase{"duplicate state", [] { return Base().State("Idle"); }, "state \"Idle\" is declared twice"},
        BadCase{"zero clip length", [] { return Base().State("Z", AnimationClip::Once("z", 0.0f)); },
                "state \"Z\": clip length must be above 0"},
        BadCase{"unknown source state", [] { return Base().Transition("Walk", "Idle").WhenBool("Running", true); },
                "transition \"Walk\" -> \"Idle\": \"Walk\" is not a state"},
        BadCase{"unknown target state", [] { return Base().AnyTransition("Fly").WhenTrigger("Show"); },
                "transition any state -> \"Fly\": \"Fly\" is not a state"},
        BadCase{"unknown parameter", [] { return Base().Transition("Idle", "Run").WhenBool("Runing", true); },
                "\"Runing\" is not a parameter"},
        BadCase{"kind mismatch", [] { return Base().Transition("Idle", "Run").WhenTrigger("Running"); },
                "\"Running\" is a bool, the condition tests a trigger"},
        BadCase{"float equality",
                [] { return Base().Transition("Idle", "Run").WhenFloat("Speed", enAnimCompare::EQUALS, 1); },
                "only be compared with GREATER or LESS"},
        BadCase{"event out of range", [] { return Base().Event(1.5f, "Step"); },
                "event \"Step\" time must be within 0..1"},
        BadCase{"event before a state", [] { return Builder("base").Event(0.5f, "Step").State("A"); },
                "declared before any state"},
        BadCase{"condition before a transition", [] { return Base().WhenBool("Running", true); },
                "declared before any transition"},
        BadCase{"unconditional any-state", [] { return Base().AnyTransition("Idle"); }, "needs at least one condition"},
        BadCase{"unknown default", [] { return Base().DefaultState("Dance"); },
                "default state \"Dance\" is not a state"},
        BadCase{"negative exit time", [] { return Base().Transition("Idle", "Run").ExitTime(-1.0f); },
                "exit time must be 0 or above"}),
    [](const auto& testCase) {
        // gtest accepts only letters, digits and underscores in a parameterized test's name, so
        // "unconditional any-state" becomes "unconditional_any_state". Names must also stay
        // distinct after this replacement.
        std::string name = testCase.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace

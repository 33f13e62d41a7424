/*
 * Drives single animators through the engine's frames and checks what a caller can observe:
 * parameter values, the current state and clip, normalized time and clip phase. The tests share
 * one fixture under three aliases, for parameters, transitions and time. The usual path is to
 * build a controller, attach an animator, write parameters or call Play, run some frames and read
 * the state back; a parameter write moves nothing until a frame runs, while Play and a controller
 * swap show at once. Misuse is checked through captured log messages, which must appear once
 * however often the mistake is repeated.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AnimFixture.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

using eng::AnimationClip;
using eng::AnimatorController;
using eng::enAnimCompare;

namespace {

using AnimatorParameters = AnimFixture;

// Reads each kind before and after writing it. The new values all differ from the defaults, so a
// write that was lost would show, and the negative integer checks that the sign survives.
TEST_F(AnimatorParameters, EveryKindStartsAtItsDefaultAndKeepsWhatIsSet) {
    auto& a = Make(AnimatorController::Builder()
                       .Bool("Show", true)
                       .Trigger("Next")
                       .Int("Step", 3)
                       .Float("Blend", 0.25f)
                       .State("A")
                       .Build());
    EXPECT_TRUE(a.GetBool("Show"));
    EXPECT_FALSE(a.GetTrigger("Next"));
    EXPECT_EQ(a.GetInteger("Step"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("Blend"), 0.25f);

    a.SetBool("Show", false);
    a.SetTrigger("Next");
    a.SetInteger("Step", -4);
    a.SetFloat("Blend", 2.5f);
    EXPECT_FALSE(a.GetBool("Show"));
    EXPECT_TRUE(a.GetTrigger("Next"));
    EXPECT_EQ(a.GetInteger("Step"), -4);
    EXPECT_FLOAT_EQ(a.GetFloat("Blend"), 2.5f);
    a.ResetTrigger("Next");
    EXPECT_FALSE(a.GetTrigger("Next"));
}

// Swaps between a controller with seven parameters and one with few. The values written are 0,
// 100, up to 600 while the defaults are 10 to 16, so a value that leaked through a swap cannot
// pass for a default.
TEST_F(AnimatorParameters, ManyParametersKeepTheirOwnValuesAcrossControllerSwaps) {
    const char* names[] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6"};
    auto many = AnimatorController::Builder("many");
    // The returned builder is ignored here because the calls change the named builder in place.
    for (int i = 0; i < 7; ++i) many.Int(names[i], 10 + i);
    const auto manyBuilt = many.State("A").Build();
    ASSERT_TRUE(manyBuilt) << manyBuilt.ErrorMessage();
    auto& a = Make(manyBuilt);
    for (int i = 0; i < 7; ++i) a.SetInteger(names[i], 100 * i);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a.GetInteger(names[i]), 100 * i) << names[i];

    a.SetController(RunningController().Value());
    a.SetBool("Running", true);
    EXPECT_TRUE(a.GetBool("Running"));
    // Coming back to a controller used earlier restores nothing: P3 held 300 before the swap and
    // reads 13 now.
    a.SetController(manyBuilt.Value());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a.GetInteger(names[i]), 10 + i) << names[i] << " starts at its default";
    a.SetController(RunningController().Value());
    EXPECT_FALSE(a.GetBool("Running")) << "the few live apart from the many";
}

TEST_F(AnimatorParameters, UnknownNamesAndWrongKindsAreLoggedOnceAndChangeNothing) {
    auto& a = Make(RunningController());
    // The capture has to exist before the first bad call, since that is the one call expected to
    // log.
    eng::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        a.SetBool("Runing", true);
        a.SetTrigger("Running");  // a bool, not a trigger
    }
    EXPECT_FALSE(a.GetBool("Running"));
    EXPECT_FALSE(a.GetBool("Runing"));
    // The count also covers the read of "Runing" just above: reading an unknown name gives false
    // and adds no second message after the five writes.
    EXPECT_EQ(log.Count("no parameter \"Runing\""), 1u);
    EXPECT_EQ(log.Count("another kind named \"Running\""), 1u);
    EXPECT_FALSE(a.HasParameter("Runing"));
    EXPECT_TRUE(a.HasParameter("Running"));
}

// Both controllers declare the same four names in opposite order, so a key that remembered a
// position from one controller would reach the wrong parameter in the other. Keys are static, as a
// caller would hold them, and are shared by both animators.
TEST_F(AnimatorParameters, KeysFindTheirParameterInControllersOfAnyOrder) {
    static const eng::AnimParamKey running("Running");
    static const eng::AnimParamKey lean("Lean");
    static const eng::AnimParamKey cheer("Cheer");
    static const eng::AnimParamKey step("Step");
    EXPECT_EQ(running.Name(), "Running");
    EXPECT_EQ(eng::AnimParamKey("Running").Id(), running.Id()) << "one name, one number";
    EXPECT_NE(lean.Id(), running.Id());

    auto& a = Make(AnimatorController::Builder("a")
                       .Bool("Running")
                       .Float("Lean", 0.5f)
                       .Trigger("Cheer")
                       .Int("Step", 2)
                       .State("A")
                       .Build());
    auto* b = world->CreateObject("other")->AddComponent<eng::Animator>(AnimatorController::Builder("b")
                                                                            .Int("Step", 7)
                                                                            .Trigger("Cheer")
                                                                            .Float("Lean", -1.0f)
                                                                            .Bool("Running", true)
                                                                            .State("B")
                                                                            .Build()
                                                                            .Value());
    // Alternate between the two so nothing found in one can stand in for the other.
    for (eng::Animator* x : {&a, b, &a, b}) {
        const bool wasRunning = x->GetBool(running);
        x->SetBool(running, !wasRunning);
        EXPECT_EQ(x->GetBool(running), !wasRunning);
        EXPECT_EQ(x->GetBool("Running"), !wasRunning) << "keys and names reach the same value";
    }
    // Each animator was flipped twice, so both are back at their defaults: a went false, true,
    // false and b went true, false, true.
    EXPECT_FALSE(a.GetBool(running));
    EXPECT_TRUE(b->GetBool(running));
    EXPECT_FLOAT_EQ(a.GetFloat(lean), 0.5f);
    EXPECT_FLOAT_EQ(b->GetFloat(lean), -1.0f);
    EXPECT_EQ(a.GetInteger(step), 2);
    EXPECT_EQ(b->GetInteger(step), 7);

    // From here only b is written by key and read back by name. The check on a's trigger shows
    // that a key carries no value of its own; values belong to the animator.
    b->SetFloat(lean, 3.0f);
    b->SetInteger(step, -2);
    b->SetTrigger(cheer);
    EXPECT_FLOAT_EQ(b->GetFloat("Lean"), 3.0f);
    EXPECT_EQ(b->GetInteger("Step"), -2);
    EXPECT_TRUE(b->GetTrigger(cheer));
    EXPECT_FALSE(a.GetTrigger(cheer));
    b->ResetTrigger(cheer);
    EXPECT_FALSE(b->GetTrigger("Cheer"));
}

// The key counterpart of the name test above, with a third mistake added: a float write to a bool.
TEST_F(AnimatorParameters, KeysAreCheckedAsNamesAre) {
    static const eng::AnimParamKey running("Running");
    static const eng::AnimParamKey missing("Runing");
    auto& a = Make(RunningController());
    eng::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        a.SetBool(missing, true);
        a.SetTrigger(running);  // a bool, not a trigger
        a.SetFloat(running, 1.0f);
    }
    EXPECT_FALSE(a.GetBool(running));
    EXPECT_FALSE(a.GetBool(missing));
    EXPECT_EQ(log.Count("no parameter \"Runing\""), 1u);
    // Ten wrong-kind writes, five as a trigger and five as a float, still give a single line,
    // because the kind that was asked for does not make it a new mistake.
    EXPECT_EQ(log.Count("another kind named \"Running\""), 1u) << "once per controller and name";

    auto* bare = world->CreateObject("empty")->AddComponent<eng::Animator>();
    bare->SetBool(running, true);
    EXPECT_FALSE(bare->GetBool(running));
    // The write and the read on the bare animator together log once.
    EXPECT_EQ(log.Count("\"Running\" on an animator without a controller"), 1u);
}

// The same two keys are used while the animator goes through four situations: Running as a bool,
// as a trigger, as a bool declared after another parameter, and no controller at all. What a key
// resolves to must be worked out against the controller in place at the time of the call.
TEST_F(AnimatorParameters, KeysFollowTheControllerAcrossSwaps) {
    static const eng::AnimParamKey running("Running");
    static const eng::AnimParamKey step("Step");
    auto& a = Make(RunningController());
    a.SetBool(running, true);
    EXPECT_TRUE(a.GetBool(running));
    eng::LogCapture log;

    a.SetController(AnimatorController::Builder("trigger first").Trigger("Running").State("A").Build().Value());
    // Under this controller the name exists but as a trigger, so the write is dropped, the bool
    // read gives false and the two share one log line.
    a.SetBool(running, true);
    EXPECT_FALSE(a.GetBool(running));
    EXPECT_FALSE(a.GetTrigger(running)) << "a bool write never sets a trigger of the same name";
    EXPECT_EQ(log.Count("another kind named \"Running\""), 1u);

    a.SetController(
        AnimatorController::Builder("bool second").Int("Step", 4).Bool("Running", true).State("A").Build().Value());
    EXPECT_TRUE(a.GetBool(running)) << "the new controller's default";
    // Step is declared first with 4 and Running second. If the key still pointed at a position
    // from an earlier controller, this write could land on Step, which is why Step is read
    // afterwards.
    a.SetBool(running, false);
    EXPECT_FALSE(a.GetBool(running));
    EXPECT_EQ(a.GetInteger(step), 4) << "the first value is not the bool's";

    // A null controller is allowed and detaches the current one; later writes are dropped and
    // reads give false.
    a.SetController(nullptr);
    a.SetBool(running, true);
    EXPECT_FALSE(a.GetBool(running));
    EXPECT_EQ(log.Count("\"Running\" on an animator without a controller"), 1u);
}

// An animator may be created without a controller. Writes, Play and frames then do nothing, and
// the state and clip names are empty.
TEST_F(AnimatorParameters, AnimatorWithoutControllerIsHarmless) {
    object = world->CreateObject("empty");
    auto* a = object->AddComponent<eng::Animator>();
    eng::LogCapture log;
    a->SetBool("Running", true);
    a->Play("Run");
    Frames(3);
    EXPECT_EQ(a->CurrentStateName(), "");
    EXPECT_EQ(a->CurrentClipName(), "");
    EXPECT_FALSE(a->GetBool("Running"));
    // SetBool, Play and GetBool all hit the missing controller, yet only one message is expected
    // for them.
    EXPECT_EQ(log.Count("without a controller"), 1u);
}

using AnimatorTransitions = AnimFixture;

// Runs the whole round trip twice, each time on a new animator, once writing by name and once by
// key. Both ways must wake the transition test alike.
TEST_F(AnimatorTransitions, BoolFlipsBetweenIdleAndRun) {
    static const eng::AnimParamKey running("Running");
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by key" : "by name");
        auto& a = Make(RunningController());
        auto set = [&](bool value) { byKey ? a.SetBool(running, value) : a.SetBool("Running", value); };
        EXPECT_EQ(a.CurrentStateName(), "Idle");
        EXPECT_EQ(a.CurrentClipName(), "idle");
        Frames(1);  // a test that takes nothing waits for a change before it tests again
        set(true);
        Frames(1);
        EXPECT_EQ(a.CurrentStateName(), "Run");
        EXPECT_EQ(a.CurrentClipName(), "run");
        // The frame that takes a transition does not also advance the new state, so its time is
        // still exactly 0; counting starts with the next frame.
        EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f) << "a new state starts at its offset";
        Frames(1);
        set(false);
        Frames(1);
        EXPECT_EQ(a.CurrentStateName(), "Idle");
    }
}

// One comparison to try. Threshold and value are floats for both kinds; the integer cases cast
// them, which is exact for the small whole numbers used in the table.
struct CompareCase {
    const char* what;
    bool isFloat;
    enAnimCompare compare;
    float threshold;
    float value;
    bool moves;
};

// The fixture already brings gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class AnimatorCompare : public AnimFixture, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(AnimatorCompare, MovesOnlyWhenTheComparisonHolds) {
    const CompareCase& c = GetParam();
    // The chain stops with the transition from A to B still open, so the condition added in either
    // branch belongs to it. Both parameters are declared in every case, though only one is tested.
    auto b = AnimatorController::Builder().Int("I").Float("F").State("A").State("B").Transition("A", "B");
    if (c.isFloat) {
        b.WhenFloat("F", c.compare, c.threshold);
    } else {
        b.WhenInt("I", c.compare, static_cast<int>(c.threshold));
    }
    auto& a = Make(b.Build());
    if (c.isFloat) {
        a.SetFloat("F", c.value);
    } else {
        a.SetInteger("I", static_cast<int>(c.value));
    }
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), c.moves ? "B" : "A") << c.what;
}

// Each integer comparison appears once holding and once failing. GREATER and LESS are strict, so a
// value equal to the threshold of 3 does not move. Floats have no equality cases because the
// builder refuses them.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorCompare,
    ::testing::Values(CompareCase{"int greater, above", false, enAnimCompare::GREATER, 3, 4, true},
                      CompareCase{"int greater, equal", false, enAnimCompare::GREATER, 3, 3, false},
                      CompareCase{"int less, below", false, enAnimCompare::LESS, 3, -2, true},
                      CompareCase{"int less, equal", false, enAnimCompare::LESS, 3, 3, false},
                      CompareCase{"int equals, equal", false, enAnimCompare::EQUALS, 7, 7, true},
                      CompareCase{"int equals, other", false, enAnimCompare::EQUALS, 7, 8, false},
                      CompareCase{"int not equal, other", false, enAnimCompare::NOT_EQUAL, 7, 8, true},
                      CompareCase{"int not equal, equal", false, enAnimCompare::NOT_EQUAL, 7, 7, false},
                      CompareCase{"float greater, above", true, enAnimCompare::GREATER, 0.1f, 0.11f, true},
                      CompareCase{"float greater, default 0", true, enAnimCompare::GREATER, 0.1f, 0.0f, false},
                      CompareCase{"float less, below", true, enAnimCompare::LESS, 0.1f, 0.05f, true},
                      CompareCase{"float less, above", true, enAnimCompare::LESS, 0.1f, 0.2f, false}));

// With X and Y both true, both transitions out of A hold in the same frame. B is reached because
// its transition was declared first, so the order of declaration in a controller is part of its
// behaviour.
TEST_F(AnimatorTransitions, EveryConditionMustHoldAndTheFirstDeclaredWins) {
    auto& a = Make(AnimatorController::Builder()
                       .Bool("X")
                       .Bool("Y")
                       .State("A")
                       .State("B")
                       .State("C")
                       .Transition("A", "B")
                       .WhenBool("X", true)
                       .WhenBool("Y", true)
                       .Transition("A", "C")
                       .WhenBool("X", true)
                       .Build());
    a.SetBool("Y", true);
    // Y alone satisfies half of the first transition and none of the second, so nothing may move
    // yet.
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "A") << "X is still false";
    a.SetBool("X", true);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "B");
}

TEST_F(AnimatorTransitions, TriggerIsConsumedByTheTransitionThatTakesIt) {
    // A panel: Hidden --Show--> Showing (plays once) --end--> Shown --Hide--> Hidden.
    auto& a = Make(AnimatorController::Builder("panel")
                       .Trigger("Show")
                       .Trigger("Hide")
                       .State("Hidden")
                       .State("Showing", AnimationClip::Once("show", 0.5f))
                       .State("Shown")
                       .Transition("Hidden", "Showing")
                       .WhenTrigger("Show")
                       .Transition("Showing", "Shown")
                       .ExitTime(1.0f)
                       .Transition("Shown", "Hidden")
                       .WhenTrigger("Hide")
                       .Build());
    a.SetTrigger("Show");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Showing");
    EXPECT_FALSE(a.GetTrigger("Show")) << "taking the transition consumed the trigger";

    // A trigger no transition of the current state tests waits until one does.
    a.SetTrigger("Hide");
    // A quarter of a second is half of the 0.5 s clip, well short of exit time 1. Hide is already
    // set but no transition out of Showing tests it, so it stays set.
    Seconds(0.25f);
    EXPECT_EQ(a.CurrentStateName(), "Showing") << "exit time 1 not reached before half a second";
    EXPECT_TRUE(a.GetTrigger("Hide"));
    // This brings the time since Showing began to about 0.55 s. The clip ends at 0.5 s, which
    // leaves a few frames for two moves in a row: to Shown by exit time, then to Hidden by the
    // waiting trigger.
    Seconds(0.3f);
    EXPECT_EQ(a.CurrentStateName(), "Hidden") << "Shown took the waiting Hide at once";
    EXPECT_FALSE(a.GetTrigger("Hide"));
    // Extra frames show that neither trigger is left over; a Show still set would open the panel
    // again.
    Frames(5);
    EXPECT_EQ(a.CurrentStateName(), "Hidden") << "one trigger moves once";
}

// Dance does not allow a move to itself, Idle does. Idle also has a transition of its own on the
// same trigger, so the last part shows which of the two is tested first.
TEST_F(AnimatorTransitions, AnyStateTransitionLeavesEveryStateButRestartsItselfOnlyWhenAllowed) {
    auto& a = Make(AnimatorController::Builder()
                       .Trigger("Show")
                       .Trigger("Again")
                       .State("Idle", AnimationClip::Looping("idle", 1.0f))
                       .State("Other")
                       .State("Dance", AnimationClip::Looping("dance", 1.0f))
                       .Transition("Idle", "Other")
                       .WhenTrigger("Again")
                       .AnyTransition("Dance")
                       .WhenTrigger("Show")
                       .AnyTransition("Idle")
                       .WhenTrigger("Again")
                       .AllowToSelf()
                       .Build());
    a.SetTrigger("Show");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Dance");
    Seconds(0.5f);
    a.SetTrigger("Show");  // already dancing: not a restart, and the trigger waits
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Dance");
    // The time would be 0 had Dance restarted, so reading more than half a pass proves that it
    // simply went on.
    EXPECT_GT(a.NormalizedTime(), 0.5f);
    EXPECT_TRUE(a.GetTrigger("Show"));
    // The trigger was not consumed and would still be waiting. Left set, it would pull the
    // animator back to Dance as soon as it had reached Idle.
    a.ResetTrigger("Show");

    a.SetTrigger("Again");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    Seconds(0.5f);
    a.SetTrigger("Again");  // any-state wins over Idle's own transition, and restarts Idle
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // The state name alone could not tell a restart from no move at all; the time, half a pass
    // before, can.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);
}

using AnimatorTime = AnimFixture;

// Normalized time counts whole passes as well, while the clip phase keeps only the fraction: after
// 1.5 s of a 1 s loop they read 1.5 and 0.5. At double speed another 0.25 s adds half a pass and
// gives 2.0.
TEST_F(AnimatorTime, LoopingClipCountsPassesAndPhaseWraps) {
    auto& a = Make(RunningController());  // idle loops in 1 s
    Seconds(1.5f);
    // Time is added up in frame steps, so the sum is compared with a tolerance rather than
    // exactly.
    EXPECT_NEAR(a.NormalizedTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(a.ClipPhase(), 0.5f, 1e-3f);
    a.SetSpeed(2.0f);
    Seconds(0.25f);
    EXPECT_NEAR(a.NormalizedTime(), 2.0f, 1e-3f);
    // A negative speed is clamped to 0, so clips never run backwards and the clock stands still.
    a.SetSpeed(-1.0f);
    EXPECT_EQ(a.Speed(), 0.0f);
    const float frozen = a.NormalizedTime();
    Frames(10);
    EXPECT_EQ(a.NormalizedTime(), frozen);
}

// One second over a clip of 0.5 s is two lengths. The phase stops at 1, while the normalized time
// goes on to 2, which lets exit times beyond the end of the clip be reached.
TEST_F(AnimatorTime, OnceClipHoldsItsLastPhase) {
    auto& a = Make(AnimatorController::Builder().State("Show", AnimationClip::Once("show", 0.5f)).Build());
    Seconds(1.0f);
    EXPECT_NEAR(a.NormalizedTime(), 2.0f, 1e-3f) << "time in the state keeps counting";
    EXPECT_FLOAT_EQ(a.ClipPhase(), 1.0f) << "the pose stays on the last frame";
    EXPECT_FLOAT_EQ(a.CurrentClipLength(), 0.5f);
}

TEST_F(AnimatorTime, PlayJumpsToAStateAtANormalizedTime) {
    auto& a = Make(AnimatorController::Builder("display")
                       .Bool("Show")
                       .State("Idle")
                       .State("Dance", AnimationClip::Looping("dance", 2.0f))
                       .Build());
    // Play takes effect during the call, so state and time are read without running a frame. The
    // clip lasts 2 s, so one second later the time is 0.25 + 0.5 = 0.75.
    a.Play("Dance", 0.25f);
    EXPECT_EQ(a.CurrentStateName(), "Dance");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.25f);
    Seconds(1.0f);
    EXPECT_NEAR(a.NormalizedTime(), 0.75f, 1e-3f);

    // The skin shop hands the phase of one model's dance to the next.
    a.Play("Dance", 3.4f);
    // The start time may lie beyond one pass; a looping clip uses its fraction, here 0.4 of 3.4.
    EXPECT_NEAR(a.ClipPhase(), 0.4f, 1e-5f);

    eng::LogCapture log;
    a.Play("Nope");
    a.Play("Nope");
    // An unknown state leaves the current one in place, and the second call with the same name
    // does not log again.
    EXPECT_EQ(a.CurrentStateName(), "Dance");
    EXPECT_EQ(log.Count("no state \"Nope\""), 1u);
}

// Two animators in the same world share one controller and differ only in update mode. With the
// time scale at 0 the scaled one gains nothing, while the other gains the full half second.
TEST_F(AnimatorTime, ScaledModeStopsWithTheGameAndUnscaledModeRunsOn) {
    auto& scaled = Make(RunningController());
    auto* unscaledObject = world->CreateObject("panel");
    auto* unscaled = unscaledObject->AddComponent<eng::Animator>(scaled.Controller());
    unscaled->SetUpdateMode(eng::enAnimatorUpdateMode::UNSCALED);
    eng::Time::SetTimeScale(0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(scaled.NormalizedTime(), 0.0f);
    EXPECT_NEAR(unscaled->NormalizedTime(), 0.5f, 1e-3f);
    // The scale is set through a static call and not on the world, so it is put back for whatever
    // runs next. The checks above are EXPECTs, so this line is reached even when one of them
    // fails.
    eng::Time::SetTimeScale(1.0f);
}

// By default, switching the object off and on brings back the default state, the default
// parameters and time 0. With the keep flag set, state and parameters survive.
TEST_F(AnimatorTime, SwitchingTheObjectOffResetsUnlessKept) {
    auto& a = Make(RunningController());
    a.SetBool("Running", true);
    Seconds(0.3f);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("Running"));
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);

    a.SetKeepStateOnDisable(true);
    // The reset cleared the flag, so it is written again to bring the animator back to Run before
    // the second switch.
    a.SetBool("Running", true);
    Seconds(0.3f);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    EXPECT_TRUE(a.GetBool("Running"));
}

// Both controllers have a bool named Running, and it is true at the moment of the swap. The new
// controller must still start from its own default, or the zombie would chase at once.
TEST_F(AnimatorTime, SwappingControllerStartsTheNewOneFresh) {
    auto& a = Make(RunningController("neutral"));
    const auto zombie = AnimatorController::Builder("zombie")
                            .Bool("Running")
                            .Float("Lean", 0.3f)
                            .State("Shamble", AnimationClip::Looping("shamble", 1.0f))
                            .State("Chase", AnimationClip::Looping("chase", 0.5f))
                            .Transition("Shamble", "Chase")
                            .WhenBool("Running", true)
                            .Build();
    ASSERT_TRUE(zombie) << zombie.ErrorMessage();
    a.SetSpeed(2.0f);
    a.SetBool("Running", true);
    Seconds(0.4f);
    a.SetController(zombie.Value());
    EXPECT_EQ(a.CurrentStateName(), "Shamble");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);
    EXPECT_FALSE(a.GetBool("Running")) << "parameters restart at the new defaults";
    EXPECT_FLOAT_EQ(a.GetFloat("Lean"), 0.3f);
    EXPECT_EQ(a.Speed(), 2.0f) << "speed belongs to the animator";

    // At speed 2 this is half a pass of Shamble, so the time is no longer 0 and a restart by the
    // next call would show.
    Seconds(0.25f);
    const float before = a.NormalizedTime();
    a.SetController(zombie.Value());  // the same one again: nothing restarts
    EXPECT_EQ(a.NormalizedTime(), before);
    // Running was left at its default by the swap; writing it now shows that the new controller's
    // own transitions are live.
    a.SetBool("Running", true);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Chase");
}

}  // namespace

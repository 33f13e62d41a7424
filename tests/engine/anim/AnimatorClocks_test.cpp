#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AnimFixture.h"

using eng::AnimationClip;
using eng::AnimatorController;

namespace {

// Runs a callback from its frame hook or its late-frame hook.
class FrameProbe : public eng::Component {
public:
    std::function<void()> onFrame, onLateFrame;
    void OnFrame() override {
        if (onFrame) onFrame();
    }
    void OnLateFrame() override {
        if (onLateFrame) onLateFrame();
    }
};

using testsupport::FRAME;

// Where an idle person (a looping clip of one second) stands after running n frames of 1/60 s: the
// sum of the same steps, so times compare exactly.
float After(int frames) {
    double t = 0.0;
    for (int i = 0; i < frames; ++i) t += static_cast<double>(FRAME);
    return static_cast<float>(t);
}

using AnimatorClocks = AnimFixture;

// Animators move after every frame hook: a parameter set in a frame hook is seen by that frame's
// transitions whether its setter was made before or after the animator, and the late hooks see
// the state it led to.
TEST_F(AnimatorClocks, AFrameHooksParameterIsTakenThatFrameWhicheverWasMadeFirst) {
    for (const bool setterFirst : {true, false}) {
        SCOPED_TRACE(setterFirst ? "setter made first" : "animator made first");
        eng::World w;
        eng::SceneObject* o = w.CreateObject("runner");
        FrameProbe* setter = setterFirst ? o->AddComponent<FrameProbe>() : nullptr;
        auto* a = o->AddComponent<eng::Animator>(RunningController().Value());
        if (!setterFirst) setter = o->AddComponent<FrameProbe>();
        w.Step(FRAME);  // started, idle
        std::string seenLate;
        setter->onFrame = [a] { a->SetBool("Running", true); };
        setter->onLateFrame = [a, &seenLate] { seenLate = a->CurrentStateName(); };
        w.Step(FRAME);
        EXPECT_EQ(seenLate, "Run");
    }
}

// Only animators the frame loop would run move: switched off, on an inactive object or under
// an inactive parent, a clock stands still, and it goes on from there once back.
TEST_F(AnimatorClocks, OnlyRunnableAnimatorsMove) {
    struct Case {
        const char* name;
        std::function<void(eng::SceneObject& parent, eng::SceneObject& child, eng::Animator&, bool on)> set;
    };
    const std::vector<Case> cases{
        {"component switched off", [](auto&, auto&, eng::Animator& a, bool on) { a.SetEnabled(on); }},
        {"object switched off", [](auto&, eng::SceneObject& child, auto&, bool on) { child.SetActive(on); }},
        {"parent switched off", [](eng::SceneObject& parent, auto&, auto&, bool on) { parent.SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        eng::SceneObject* parent = w.CreateObject("parent");
        eng::SceneObject* child = w.CreateObject("child", &parent->transform);
        auto* a = child->AddComponent<eng::Animator>(RunningController().Value());
        a->SetKeepStateOnDisable(true);
        w.RunFrames(10, FRAME);
        EXPECT_EQ(a->NormalizedTime(), After(10));
        c.set(*parent, *child, *a, false);
        w.RunFrames(5, FRAME);
        EXPECT_EQ(a->NormalizedTime(), After(10));
        c.set(*parent, *child, *a, true);
        w.RunFrames(5, FRAME);
        EXPECT_EQ(a->NormalizedTime(), After(15));
    }
}

// Enough animators to fill several blocks of the table, some destroyed and replaced: every live one
// has run exactly the frames it lived, and a replacement starts fresh in its predecessor's place.
TEST_F(AnimatorClocks, ReplacedAnimatorsStartFreshAndNoneIsSkippedOrSteppedTwice) {
    const auto controller = RunningController().Value();
    struct Person {
        eng::SceneObject* object;
        eng::Animator* animator;
        int framesLived;
    };
    std::vector<Person> people;
    for (int i = 0; i < 2500; ++i) {
        eng::SceneObject* o = world->CreateObject("person");
        people.push_back({o, o->AddComponent<eng::Animator>(controller), 0});
    }
    auto run = [&](int frames) {
        Frames(frames);
        for (Person& p : people) p.framesLived += frames;
    };
    run(3);
    for (std::size_t i = 0; i < people.size(); i += 3) {
        world->Destroy(people[i].object);
        eng::SceneObject* o = world->CreateObject("newcomer");
        people[i] = {o, o->AddComponent<eng::Animator>(controller), 0};
    }
    run(4);
    for (std::size_t i = 0; i < people.size(); ++i) {
        ASSERT_EQ(people[i].animator->NormalizedTime(), After(people[i].framesLived)) << "person " << i;
        ASSERT_EQ(people[i].animator->CurrentStateName(), "Idle");
    }
}

// An event handler that makes animators in the middle of the pass (enough to need a new block of
// the table) leaves the pass intact; the new ones move from their first frame.
TEST_F(AnimatorClocks, AnimatorsMadeByAnEventDuringThePassStartNextFrame) {
    const auto plain = RunningController().Value();
    const auto ticking = AnimatorController::Builder("ticking")
                             .State("Tick", AnimationClip::Looping("tick", 1.0f).Event(0.0f, "Spawn"))
                             .Build();
    ASSERT_TRUE(ticking) << ticking.ErrorMessage();
    std::vector<eng::Animator*> existing, made;
    for (int i = 0; i < 100; ++i) existing.push_back(world->CreateObject("old")->AddComponent<eng::Animator>(plain));
    auto* spawner = world->CreateObject("spawner")->AddComponent<eng::Animator>(ticking.Value());
    for (int i = 0; i < 100; ++i) existing.push_back(world->CreateObject("old")->AddComponent<eng::Animator>(plain));
    spawner->RegisterAnimationEvent("Spawn", [&] {
        for (int i = 0; i < 1500; ++i) made.push_back(world->CreateObject("new")->AddComponent<eng::Animator>(plain));
    });
    Frames(1);  // the event at the clip's start fires in the first frame
    ASSERT_EQ(made.size(), 1500u);
    Frames(2);
    for (const eng::Animator* a : existing) ASSERT_EQ(a->NormalizedTime(), After(3));
    for (const eng::Animator* a : made) ASSERT_EQ(a->NormalizedTime(), After(2));
}

// Each world steps its own animators.
TEST_F(AnimatorClocks, AWorldStepsOnlyItsOwnAnimators) {
    auto& here = Make(RunningController());
    eng::World other;
    auto* there = other.CreateObject("elsewhere")->AddComponent<eng::Animator>(RunningController().Value());
    other.RunFrames(7, FRAME);
    Frames(2);
    EXPECT_EQ(there->NormalizedTime(), After(7));
    EXPECT_EQ(here.NormalizedTime(), After(2));
}

// A clock that only moves rests between changes; its time, when read, is the sum of the same
// steps the frames would have added, whatever the frames' lengths and the speeds on the way.
TEST_F(AnimatorClocks, ARestingClockKeepsEveryFramesStepThroughLengthAndSpeedChanges) {
    auto& a = Make(RunningController());                                      // idle loops in 1 s
    auto expected = [](std::initializer_list<std::pair<int, double>> runs) {  // frames, step
        double t = 0.0;
        for (const auto& [frames, step] : runs)
            for (int i = 0; i < frames; ++i) t += step;
        return static_cast<float>(t);
    };
    const double sixtieth = static_cast<double>(FRAME), thirtieth = static_cast<double>(1.0f / 30.0f);
    Frames(40);
    Frames(7, 1.0f / 30.0f);
    EXPECT_EQ(a.NormalizedTime(), expected({{40, sixtieth}, {7, thirtieth}}));
    a.SetSpeed(2.0f);
    Frames(5, 1.0f / 30.0f);
    Frames(9);
    EXPECT_EQ(a.NormalizedTime(),
              expected({{40, sixtieth}, {7, thirtieth}, {5, thirtieth * 2.0}, {9, sixtieth * 2.0}}));
}

// An event handler that reads or changes other animators mid-pass finds them as if every clock
// moved in its turn: one placed before it has made this frame's step and sees the change next
// frame; one placed after has not yet moved, and moves with the change this frame.
TEST_F(AnimatorClocks, AHandlerMidPassSeesEarlierClocksMovedAndLaterOnesNot) {
    const auto plain = RunningController().Value();
    const auto ticking = AnimatorController::Builder("ticking")
                             .State("Tick", AnimationClip::Looping("tick", 1.0f).Event(0.5f, "Look"))
                             .Build();
    ASSERT_TRUE(ticking) << ticking.ErrorMessage();
    auto* before = world->CreateObject("before")->AddComponent<eng::Animator>(plain);
    auto* looker = world->CreateObject("looker")->AddComponent<eng::Animator>(ticking.Value());
    auto* after = world->CreateObject("after")->AddComponent<eng::Animator>(plain);
    float seenBefore = -1.0f, seenAfter = -1.0f;
    looker->RegisterAnimationEvent("Look", [&] {
        seenBefore = before->NormalizedTime();
        seenAfter = after->NormalizedTime();
        before->SetBool("Running", true);
        after->SetBool("Running", true);
    });
    Frames(30);  // the event fires in the frame that reaches half a pass
    EXPECT_EQ(seenBefore, After(30));
    EXPECT_EQ(seenAfter, After(29));
    EXPECT_EQ(after->CurrentStateName(), "Run");
    EXPECT_EQ(before->CurrentStateName(), "Idle");
    Frames(1);
    EXPECT_EQ(before->CurrentStateName(), "Run");
}

}  // namespace

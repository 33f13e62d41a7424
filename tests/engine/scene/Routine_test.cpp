#include <gtest/gtest.h>

#include "engine/scene/Event.h"
#include "engine/scene/World.h"

using eng::World;

namespace {

// Records the frame number at which each step of a routine ran.
struct Stepper : eng::Component {
    std::vector<int64_t> frames;
    void Mark() { frames.push_back(eng::Time::FrameCount()); }
};

eng::Routine WaitsSeconds(Stepper* s, float seconds) {
    s->Mark();
    co_await eng::WaitForSeconds(seconds);
    s->Mark();
}

eng::Routine WaitsRealSeconds(Stepper* s, float seconds) {
    co_await eng::WaitForRealSeconds(seconds);
    s->Mark();
}

eng::Routine CountsFrames(Stepper* s) {
    for (;;) {
        co_await eng::WaitForNextFrame();
        s->Mark();
    }
}

TEST(Routines, RunToTheFirstWaitAtOnceThenResumeWhenDue) {
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Stepper>();
    world.Step(0.1f);  // frame 1
    s->StartRoutine(WaitsSeconds(s, 0.25f));
    EXPECT_EQ(s->frames, (std::vector<int64_t>{1}));
    world.RunFrames(3, 0.1f);  // frames 2, 3, 4; time reaches 0.35 s at frame 4 (due 0.35)
    EXPECT_EQ(s->frames, (std::vector<int64_t>{1, 4}));
}

TEST(Routines, ZeroSecondsStillWaitsForTheNextFrame) {
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Stepper>();
    world.Step(0.1f);
    s->StartRoutine(WaitsSeconds(s, 0.0f));
    EXPECT_EQ(s->frames.size(), 1u);
    world.Step(0.1f);
    EXPECT_EQ(s->frames, (std::vector<int64_t>{1, 2}));
}

TEST(Routines, RealTimeWaitsIgnoreTheTimeScale) {
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Stepper>();
    eng::Time::SetTimeScale(0.0f);
    s->StartRoutine(WaitsRealSeconds(s, 0.5f));
    s->StartRoutine(WaitsSeconds(s, 0.5f));
    world.RunFrames(10, 0.1f);
    EXPECT_EQ(s->frames, (std::vector<int64_t>{0, 5})) << "the scaled wait never ends, the real one at 0.5 s";
}

// A frame pass in which no wait can be over is not walked; a shorter wait set while a long one
// is pending still ends on time, whether set inside a pass or by a routine started inside one.
TEST(Routines, ShortWaitsSetWhileALongOneIsPendingEndOnTime) {
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Stepper>();
    auto* inner = world.CreateObject("inner")->AddComponent<Stepper>();
    auto* late = world.CreateObject("late")->AddComponent<Stepper>();
    world.Step(0.1f);                              // frame 1
    late->StartRoutine(WaitsSeconds(late, 1.0f));  // due at 1.1 s: frame 11
    auto nested = [](Stepper* marks, Stepper* started) -> eng::Routine {
        co_await eng::WaitForNextFrame();  // frame 2
        marks->Mark();
        started->StartRoutine(WaitsSeconds(started, 0.15f));  // due at 0.35 s: frame 4
        co_await eng::WaitForSeconds(0.25f);                  // due at 0.45 s: frame 5
        marks->Mark();
    };
    s->StartRoutine(nested(s, inner));
    world.RunFrames(12, 0.1f);
    EXPECT_EQ(s->frames, (std::vector<int64_t>{2, 5}));
    EXPECT_EQ(inner->frames, (std::vector<int64_t>{2, 4}));
    EXPECT_EQ(late->frames, (std::vector<int64_t>{1, 11}));
}

// Finished and stopped routines are dropped by a later compaction, not at once; meanwhile the
// live ones still resume on time, one stopped while it runs never resumes, and the count holds.
TEST(Routines, FinishedAndStoppedRoutinesLeaveTheLiveOnesOnTime) {
    World world;
    auto* live = world.CreateObject("live")->AddComponent<Stepper>();
    auto* quick = world.CreateObject("quick")->AddComponent<Stepper>();
    auto* quitter = world.CreateObject("quitter")->AddComponent<Stepper>();
    world.Step(0.1f);                                                               // frame 1
    live->StartRoutine(WaitsSeconds(live, 1.0f));                                   // due at 1.1 s: frame 11
    for (int i = 0; i < 200; ++i) quick->StartRoutine(WaitsSeconds(quick, 0.15f));  // end at frame 3
    for (int i = 0; i < 100; ++i) quick->StopRoutine(quick->StartRoutine(WaitsSeconds(quick, 0.5f)));
    auto quits = [](Stepper* self) -> eng::Routine {
        co_await eng::WaitForNextFrame();
        self->StopAllRoutines();  // itself too, while it runs
        co_await eng::WaitForSeconds(0.1f);
        self->Mark();
    };
    quitter->StartRoutine(quits(quitter));
    world.RunFrames(12, 0.1f);
    EXPECT_EQ(live->frames, (std::vector<int64_t>{1, 11}));
    EXPECT_EQ(quick->frames.size(), 500u) << "200 started and ended, 100 started and stopped";
    EXPECT_TRUE(quitter->frames.empty());
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrDestroyed) {
    World world;
    auto* a = world.CreateObject("a")->AddComponent<Stepper>();
    auto* b = world.CreateObject("b")->AddComponent<Stepper>();
    a->StartRoutine(CountsFrames(a));
    b->StartRoutine(CountsFrames(b));
    world.RunFrames(2);
    a->Object().SetActive(false);
    world.Destroy(&b->Object());
    world.RunFrames(3);
    a->Object().SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(a->frames, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routines, PhasesEndOfFrameAndFixedStep) {
    World world;
    std::vector<std::string> order;
    struct Phases : eng::Component {
        std::vector<std::string>* order;
        void OnFrame() override { order->push_back("frame"); }
        void OnLateFrame() override { order->push_back("late"); }
    };
    auto* p = world.CreateObject("p")->AddComponent<Phases>();
    p->order = &order;
    auto endOfFrame = [](std::vector<std::string>* o) -> eng::Routine {
        co_await eng::WaitForEndOfFrame();
        o->push_back("end-of-frame");
    };
    auto fixed = [](std::vector<std::string>* o) -> eng::Routine {
        co_await eng::WaitForFixedStep();
        o->push_back("after-fixed");
    };
    world.Step(0.02f);
    order.clear();
    p->StartRoutine(endOfFrame(&order));
    p->StartRoutine(fixed(&order));
    world.Step(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"after-fixed", "frame", "late", "end-of-frame"}));
}

TEST(Routines, DelayedAndRepeatingCalls) {
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Stepper>();
    int once = 0, repeated = 0;
    s->Invoke([&] { ++once; }, 0.3f);
    auto id = s->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.2f);
    world.RunFrames(10, 0.1f);  // 1.0 s: repeats at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    s->StopRoutine(id);
    world.RunFrames(10, 0.1f);
    EXPECT_EQ(repeated, 5);
}

// Routines whose waits end in the same frame resume in the order they were started, whatever
// each waits for and however long; one stopped by an earlier one in that pass does not run.
TEST(Routines, DueRoutinesResumeInTheOrderStartedAndAStoppedOneIsPassedOver) {
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Stepper>();
    std::vector<std::string> order;
    auto named = [](std::vector<std::string>* o, std::string name, float seconds) -> eng::Routine {
        if (seconds > 0.0f)
            co_await eng::WaitForSeconds(seconds);
        else
            co_await eng::WaitForNextFrame();
        o->push_back(name);
    };
    eng::RoutineId victim = 0;
    auto stopper = [&world, &victim](std::vector<std::string>* o) -> eng::Routine {
        co_await eng::WaitForSeconds(0.05f);
        o->push_back("stopper");
        world.Routines().Stop(victim);
    };
    world.Step(0.1f);                              // frame 1, 0.1 s
    s->StartRoutine(named(&order, "long", 0.3f));  // due at 0.4 s
    s->StartRoutine(named(&order, "next", 0.0f));  // due at frame 2
    s->StartRoutine(stopper(&order));              // due at 0.15 s
    victim = s->StartRoutine(named(&order, "stopped", 0.02f));
    s->StartRoutine(named(&order, "short", 0.01f));
    world.Step(0.1f);  // frame 2, 0.2 s: all but the long one are due
    EXPECT_EQ(order, (std::vector<std::string>{"next", "stopper", "short"}));
    world.RunFrames(3, 0.1f);
    EXPECT_EQ(order.back(), "long");
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// A wait set in a frame hook, however short, ends in a later frame, and many routines that end
// or are stopped leave the live ones running as before.
TEST(Routines, WaitsSetInAFrameHookEndLaterAndDeadRoutinesLeaveTheRestRunning) {
    World world;
    struct StartsInItsHook : Stepper {
        bool started = false;
        void OnFrame() override {
            if (started) return;
            started = true;
            StartRoutine(WaitsSeconds(this, 0.0f));
        }
    };
    auto* s = world.CreateObject("s")->AddComponent<StartsInItsHook>();
    auto* counter = world.CreateObject("counter")->AddComponent<Stepper>();
    counter->StartRoutine(CountsFrames(counter));
    world.Step(0.1f);  // frame 1
    EXPECT_EQ(s->frames, (std::vector<int64_t>{1}));
    std::vector<eng::RoutineId> waiting;
    for (int i = 0; i < 500; ++i) {
        s->Invoke([] {}, 0.01f);                                       // ends next frame
        waiting.push_back(s->StartRoutine(WaitsSeconds(s, 1000.0f)));  // stopped below
    }
    for (eng::RoutineId id : waiting) world.Routines().Stop(id);
    world.RunFrames(3, 0.1f);
    // Marks: the hook's routine at its start, the 500 long waits at theirs, then the hook's
    // routine once more in frame 2; the stopped ones never again.
    ASSERT_EQ(s->frames.size(), 502u);
    EXPECT_EQ(s->frames[501], 2);
    EXPECT_EQ(counter->frames, (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(world.Routines().Count(), 1u);
}
TEST(Events, InvokeInOrderOverASnapshot) {
    eng::Event event;
    std::vector<int> calls;
    event.AddListener([&] {
        calls.push_back(1);
        event.AddListener([&] { calls.push_back(3); });
    });
    event.AddListener([&] { calls.push_back(2); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "a listener added during Invoke waits for the next one";
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace

// Thousands of people run an animator every frame: once warmed up, updates, parameter writes,
// transitions, events and Play must not allocate. Counts every operator new while measuring.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Warm-up and measured frames go through the same lambda, so whatever the first 60 frames had to
// allocate is in place when counting starts, and the other 540 must run on it.
TEST(AnimatorAllocation, RunningAnimatorsAllocateNothing) {
    using eng::AnimationClip;
    eng::World world;
    const auto controller = eng::AnimatorController::Builder("people")
                                .Bool("Running")
                                .Trigger("Cheer")
                                .State("Idle", AnimationClip::Looping("idle", 0.3f))
                                .State("Run", AnimationClip::Looping("run", 0.2f).Event(0.5f, "Step", 1))
                                .State("Cheer", AnimationClip::Once("cheer", 0.1f).Event(1.0f, "Done"))
                                .Transition("Idle", "Run")
                                .WhenBool("Running", true)
                                .Transition("Run", "Idle")
                                .WhenBool("Running", false)
                                .Transition("Cheer", "Idle")
                                .ExitTime(1.0f)
                                .AnyTransition("Cheer")
                                .WhenTrigger("Cheer")
                                .Build()
                                .Value();
    std::vector<eng::Animator*> animators;
    std::string heard;  // a handler that captures more than fits in a std::function's own storage
    // Room for 65,536 characters: even one per animator in each of the 600 frames would make
    // 60,000, so a handler's push_back does not regrow the string and spoil the count.
    heard.reserve(1 << 16);
    for (int i = 0; i < 100; ++i) {
        auto* a = world.CreateObject("person")->AddComponent<eng::Animator>(controller);
        const std::string tag = "a long label that cannot live in small storage " + std::to_string(i);
        a->RegisterAnimationEvent("Step", [&heard, tag](int) { heard.push_back(tag[0]); });
        a->RegisterAnimationEvent("Done", [&heard] { heard.push_back('!'); });
        animators.push_back(a);
    }
    auto frame = [&](int f) {
        for (std::size_t i = 0; i < animators.size(); ++i) {
            eng::Animator& a = *animators[i];
            // The flag flips every 10 frames and neighbours hold opposite values: in frames 0 to 9
            // the even animators are told to run, in 10 to 19 the odd ones. Both directions of the
            // transition thus stay in use while counting.
            a.SetBool("Running", (f / 10 + i) % 2 == 0);
            if (f % 25 == 0) a.SetTrigger("Cheer");
            if (f % 40 == 0) a.Play("Run", 0.3f);
            a.Update(1.0f / 60.0f);
        }
    };
    for (int f = 0; f < 60; ++f) frame(f);  // warm up: every state entered, every receiver resolved

    testsupport::StartCountingAllocations();
    for (int f = 60; f < 600; ++f) frame(f);
    // Counting ends before the expectations, so nothing gtest allocates for them enters the
    // result.
    const long allocations = testsupport::StopCountingAllocations();
    EXPECT_EQ(allocations, 0);
    // Animators that did nothing would allocate nothing too; this rules that out.
    EXPECT_GT(heard.size(), 1000u) << "events did fire";
}

}  // namespace

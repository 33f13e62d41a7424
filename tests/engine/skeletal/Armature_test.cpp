#include "engine/skeletal/Armature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/skeletal/SkeletalFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr float DEG = 3.14159265f / 180.0f;
enum Bone { ROOT, UPPER, LOWER };

class ArmatureTest : public testsupport::WorldFixture {
protected:
    ArmatureTest() {
        arm = world->CreateObject("Arm")->AddComponent<eng::ArmatureComponent>();
        data = skeletaltest::ArmData();
        arm->SetArmature(data, data->armatures[0]);
        arm->onEvent = [this](const eng::ArmatureEvent& e) {
            std::string what = e.animation->name + ":";
            if (e.type == eng::enArmatureEventType::FRAME) what += e.data->name;
            if (e.type == eng::enArmatureEventType::LOOP_COMPLETE) what += "loop";
            if (e.type == eng::enArmatureEventType::COMPLETE) what += "complete";
            events.push_back(what);
        };
    }
    glm::vec2 Origin(Bone b) const { return arm->BoneWorld()[b].origin; }
    float Angle(Bone b) const {
        const glm::vec2 x = arm->BoneWorld()[b].xAxis;
        return std::atan2(x.y, x.x) / DEG;
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }
    void Steps(int count, float seconds) {
        for (int i = 0; i < count; ++i) arm->Advance(seconds);
    }

    std::shared_ptr<const eng::SkeletalData> data;
    eng::ArmatureComponent* arm = nullptr;
    std::vector<std::string> events;
};

// Worked by hand: upper turns 90° a second; lower sits 10 along upper, pushed out linearly to 14 at
// the half and held there by the stepped key, so its origin is that reach × (cos, sin) of upper's
// angle.
TEST_F(ArmatureTest, PoseOnAndBetweenKeysFollowsTheParent) {
    EXPECT_EQ(Origin(LOWER), glm::vec2(10, 0));  // rest before anything plays
    arm->Play("swing");
    struct Case {
        float time, angle, reach;
    };
    float played = 0;
    for (const Case c : {Case{0.25f, 22.5f, 12}, Case{0.5f, 45, 14}, Case{0.75f, 67.5f, 14}}) {
        arm->Advance(c.time - played);
        played = c.time;
        EXPECT_NEAR(Angle(UPPER), c.angle, 1e-3f) << c.time;
        EXPECT_NEAR(Origin(LOWER).x, c.reach * std::cos(c.angle * DEG), 1e-4f) << c.time;
        EXPECT_NEAR(Origin(LOWER).y, c.reach * std::sin(c.angle * DEG), 1e-4f) << c.time;
        EXPECT_NEAR(Angle(LOWER), c.angle, 1e-3f) << "the child turns with its parent";
    }
    arm->Advance(0.5f);  // 1.25 s: the second pass of a loop, a quarter in
    EXPECT_NEAR(Angle(UPPER), 22.5f, 1e-3f);
}

TEST_F(ArmatureTest, FadeInRaisesTheWeightAndFadeOutLowersTheOldOne) {
    arm->Play("raise", 0.5f);  // upper at 30°, faded in over half a second
    arm->Advance(0.125f);
    EXPECT_FLOAT_EQ(arm->States()[0].Weight(), 0.25f);
    EXPECT_NEAR(Angle(UPPER), 7.5f, 1e-4f);
    arm->Advance(0.5f);
    EXPECT_FLOAT_EQ(arm->States()[0].Weight(), 1.0f);
    EXPECT_NEAR(Angle(UPPER), 30, 1e-4f);

    // "nod" over 0.4 s on the same layer and group: raise falls from 1 as nod rises.
    arm->Play("nod", 0.4f);
    arm->Advance(0.1f);
    ASSERT_EQ(arm->States().size(), 2u);
    EXPECT_TRUE(arm->States()[0].FadingOut());
    EXPECT_FLOAT_EQ(arm->States()[0].Weight(), 0.75f);
    EXPECT_FLOAT_EQ(arm->States()[1].Weight(), 0.25f);
    EXPECT_NEAR(Angle(UPPER), 30 * 0.75f, 1e-4f);
    EXPECT_NEAR(Angle(LOWER) - Angle(UPPER), -90 * 0.25f, 1e-3f);
    EXPECT_EQ(arm->Current()->Name(), "nod");
    arm->Advance(0.3f);
    ASSERT_EQ(arm->States().size(), 1u) << "a faded-out animation is dropped";
    EXPECT_NEAR(Angle(UPPER), 0, 1e-4f);

    // Fading out from part-way keeps going down from where it was.
    arm->Play("swing", 0.4f);
    arm->Advance(0.2f);
    arm->Play("raise", 0.4f);
    const auto swing = [this] {
        return std::find_if(arm->States().begin(), arm->States().end(), [](auto& s) { return s.Name() == "swing"; });
    };
    EXPECT_FLOAT_EQ(swing()->Weight(), 0.5f);
    arm->Advance(0.2f);
    EXPECT_FLOAT_EQ(swing()->Weight(), 0.25f);
}

TEST_F(ArmatureTest, PlayTimesCountPassesThenTheLastPoseHolds) {
    arm->Play("raise");  // its own count: two passes of two seconds
    Steps(60, 0.05f);    // 3 s
    EXPECT_FALSE(arm->States()[0].Complete());
    EXPECT_EQ(arm->States()[0].CompletedPasses(), 1);
    EXPECT_EQ(Count("raise:loop"), 1);
    Steps(40, 0.05f);  // 5 s
    EXPECT_TRUE(arm->States()[0].Complete());
    EXPECT_EQ(Count("raise:complete"), 1);
    EXPECT_EQ(Count("raise:loop"), 1);
    EXPECT_EQ(arm->SlotColour(0), glm::vec4(0, 0, 1, 1)) << "holds the end of the last pass";

    arm->Play("raise", 0, 3);  // told three passes: done after 6 s, not 4
    Steps(110, 0.05f);
    EXPECT_FALSE(arm->States()[0].Complete());
    Steps(20, 0.05f);
    EXPECT_TRUE(arm->States()[0].Complete());

    arm->Play("raise", 0, 0);  // 0: for ever
    arm->Advance(0.3f);
    Steps(1000, 0.1f);
    EXPECT_FALSE(arm->States()[0].Complete());
    EXPECT_EQ(arm->States()[0].CompletedPasses(), 50);
}

// Only the same layer and group give way; a higher layer lies over a lower one on the bones it keys.
TEST_F(ArmatureTest, LayersAndGroupsDecideWhatFadesAndWhatShows) {
    arm->Play("swing", 0, -1, 0, "arms");
    arm->Play("nod", 0, -1, 0, "head");    // another group: both play
    arm->Play("raise", 0, -1, 1, "arms");  // another layer: both play
    ASSERT_EQ(arm->States().size(), 3u);
    EXPECT_EQ(arm->States()[2].Name(), "raise") << "kept in layer order";
    arm->Advance(0.5f);
    EXPECT_NEAR(Angle(UPPER), 30, 1e-4f) << "layer 1 takes upper whole";
    EXPECT_NEAR(Origin(LOWER).x, 14 * std::cos(30 * DEG), 1e-4f) << "lower's push comes from layer 0";
    EXPECT_NEAR(Angle(LOWER) - Angle(UPPER), -90, 1e-3f);

    arm->Play("swing", 0, -1, 0, "head");  // replaces nod at once, swing on "arms" stays
    ASSERT_EQ(arm->States().size(), 3u);
    EXPECT_EQ(arm->Current(0, "head")->Name(), "swing");
    EXPECT_EQ(arm->Current(0, "arms")->Name(), "swing");
    EXPECT_EQ(arm->Current(1, "arms")->Name(), "raise");

    // Two on one layer asking more than the layer has are shared out: 0.5 × 45° + 0.5 × 45°.
    arm->Stop();
    arm->Play("swing", 0, -1, 0, "a");
    arm->Play("swing", 0, -1, 0, "b");
    arm->Advance(0.5f);
    EXPECT_NEAR(Angle(UPPER), 45, 1e-3f);
    EXPECT_EQ(arm->Play("jump"), nullptr) << "an unknown name plays nothing";
    EXPECT_EQ(arm->States().size(), 2u);
}

// An event fires once in each pass that passes its time, however the time is cut into frames.
TEST_F(ArmatureTest, EventsFireOncePerPass) {
    struct Case {
        float step;
        int steps;
    };
    for (const Case c : {Case{0.1f, 31}, Case{1.0f / 60, 186}, Case{3.1f, 1}, Case{0.5f, 6}}) {
        events.clear();
        arm->Play("swing");
        Steps(c.steps, c.step);  // about 3.1 s: passes 0..3, the half of the fourth not yet reached
        EXPECT_EQ(Count("swing:half"), 3) << "steps of " << c.step;
        EXPECT_EQ(Count("swing:loop"), 3) << "steps of " << c.step;
    }
    // An event at the start fires as the first pass begins; one at the very end as the last ends.
    events.clear();
    arm->Play("raise");
    Steps(100, 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"raise:start", "raise:end", "raise:loop", "raise:start", "raise:end",
                                                "raise:complete"}));
    // A single pose fires its events once and is complete.
    events.clear();
    arm->Play("flash");
    Steps(3, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"flash:lit", "flash:complete"}));
}

TEST_F(ArmatureTest, SlotsTakeColourAndVisibilityFromTheAnimation) {
    EXPECT_EQ(arm->SlotColour(1), glm::vec4(1, 1, 1, 0.5f));
    arm->Play("raise");
    arm->Advance(0.5f);
    EXPECT_EQ(arm->SlotColour(0), glm::vec4(0.75f, 0, 0.25f, 1));
    EXPECT_TRUE(arm->SlotShown(1));
    arm->Advance(0.75f);
    EXPECT_FALSE(arm->SlotShown(1));
    arm->Stop();
    arm->Advance(0.1f);
    EXPECT_TRUE(arm->SlotShown(1)) << "back to rest";
    EXPECT_EQ(arm->SlotColour(0), glm::vec4(1));
}

TEST_F(ArmatureTest, ListenersMayPlayFromAnEventAndStepsDoNotAllocate) {
    arm->onEvent = [this](const eng::ArmatureEvent& e) {
        if (e.type == eng::enArmatureEventType::COMPLETE) arm->Play("swing", 0.2f);
    };
    arm->Play("nod");
    arm->Advance(1.0f);
    EXPECT_EQ(arm->Current()->Name(), "swing");
    arm->Play("raise", 0.3f, 0, 1);
    arm->Advance(0.1f);
    testsupport::StartCountingAllocations();
    Steps(600, FRAME);
    EXPECT_EQ(testsupport::StopCountingAllocations(), 0);
}

}  // namespace

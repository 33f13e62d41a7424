/*
 * Two tests step a world frame by frame: one checks that a component changes the static screen
 * timeout at scene start, the other that a component spins its object in local space.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/ScreenSleep.h"
#include "engine/scene/World.h"
#include "game/ui/CombineMeshTest.h"
#include "game/ui/DontSleepMode.h"
#include "tests/support/WorldFixture.h"

namespace {

using testsupport::FRAME;

TEST(DontSleepMode, HoldsTheScreenAwakeWhenTheSceneStarts) {
    std::vector<int> carried;
    // The timeout is static, so the test sets a known start value. Doing it before a handler is
    // attached keeps this call out of `carried`.
    eng::ScreenSleep::SetTimeout(eng::ScreenSleep::SYSTEM_SETTING);
    eng::ScreenSleep::SetHandler([&](int timeout) { carried.push_back(timeout); });
    ASSERT_EQ(carried, std::vector<int>{eng::ScreenSleep::SYSTEM_SETTING}) << "a new handler hears the current value";

    eng::World world;
    world.CreateObject("DontSleepMode")->AddComponent<game::DontSleepMode>();
    EXPECT_EQ(eng::ScreenSleep::Timeout(), eng::ScreenSleep::SYSTEM_SETTING) << "not before the scene starts";
    world.Step(FRAME);
    EXPECT_EQ(eng::ScreenSleep::Timeout(), eng::ScreenSleep::NEVER_SLEEP);
    EXPECT_EQ(carried.back(), eng::ScreenSleep::NEVER_SLEEP);

    // Detach before restoring: the handler refers to the local `carried`, and the restore would
    // otherwise add a third entry.
    eng::ScreenSleep::SetHandler({});
    eng::ScreenSleep::SetTimeout(eng::ScreenSleep::SYSTEM_SETTING);
    EXPECT_EQ(carried.size(), 2u) << "a detached handler hears nothing more";
}

TEST(CombineMeshTest, TurnsOneDegreeAboutItsLocalUpEachFrame) {
    eng::World world;
    eng::SceneObject* parent = world.CreateObject("Tilted");
    // With the parent tilted 90 degrees about x, its up and the world's up differ, so a spin about
    // world up would give a local axis other than y.
    parent->transform.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    eng::SceneObject* spinner = world.CreateObject("Spinner", &parent->transform);
    spinner->AddComponent<game::CombineMeshTest>();
    world.RunFrames(90, FRAME);

    const glm::quat local = spinner->transform.LocalRotation();
    const glm::vec3 axis = glm::axis(local);
    EXPECT_NEAR(glm::degrees(glm::angle(local)), 90.0f, 0.01f);
    EXPECT_NEAR(std::abs(axis.y), 1.0f, 1e-4f) << "about its own up axis, whatever its parent's turn";
}

}  // namespace

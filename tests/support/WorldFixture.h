#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"

namespace testsupport {

// The game's frame: suites step their worlds by it unless a test asks for another duration.
inline constexpr float FRAME = 1.0f / 60.0f;

// How many frames of DURATION fill SECONDS, to the nearest frame.
inline int FramesIn(float seconds, float duration = FRAME) {
    return static_cast<int>(seconds / duration + 0.5f);
}

// A fresh world for every test (made with the fixture, so a derived constructor can add to it),
// stepped by whole frames and dropped in TearDown: before whatever a derived fixture closes after
// it, such as a store, as long as that fixture's TearDown calls this one first. A test that starts
// over with TearDown(); SetUp(); gets a new world from SetUp.
class WorldFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = ::testsupport::FRAME;

    WorldFixture() : world(std::make_unique<eng::World>()) {}
    void SetUp() override {
        if (!world) world = std::make_unique<eng::World>();
    }
    void TearDown() override { world.reset(); }

    // COUNT frames of DURATION each.
    void Frames(int count = 1, float duration = FRAME) { world->RunFrames(count, duration); }
    // As many frames of DURATION as fill SECONDS.
    void Seconds(float seconds, float duration = FRAME) { Frames(FramesIn(seconds, duration), duration); }

    std::unique_ptr<eng::World> world;
};

}  // namespace testsupport

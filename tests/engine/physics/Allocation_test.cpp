// Per-step work must not allocate once warmed up: counts every operator new while measuring.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"

namespace eng {
namespace {

TEST(PhysicsAllocation, StepsAndMovesAllocateNothingAfterWarmUp) {
    PhysicsWorld world;
    const int people = *world.Layers().Define("People");
    const int leaders = *world.Layers().Define("Leaders");
    *world.AddBox({{0, -0.5f, 0}, {100, 0.5f, 100}});
    *world.AddBox({{5, 5, 0}, {0.5f, 5, 20}});
    std::vector<ProximityId> crowd;
    // Puts 1000 people one unit apart in 25 rows of 40, x from -20 to 19 and z from -12 to 12;
    // person 41, for example, starts at (-19, -11).
    for (int i = 0; i < 1000; ++i)
        crowd.push_back(
            *world.AddProximityBody({{float(i % 40) - 20, 0.9f, float(i / 40) - 12}, 0.4f, people, uint64_t(i)}));
    const CharacterId leader = *world.AddCharacter({.position = {0, 1, 0}, .layer = leaders});
    long heard = 0;
    const CarId car =
        *world.AddCar({{-30, 0.75f, 0}, {1, 0, 0, 0}, {1, 0.75f, 2}, 0, LayerBit(people) | LayerBit(leaders), 0},
                      [&](const CarContact&) { ++heard; });
    auto frame = [&](int i) {
        // The car advances 0.1 a frame from x = -30 to 29.9, then jumps back on frame 600. Both
        // ends lie clear of the crowd, so each lap can begin its touches afresh.
        world.SetCarPose(car, {-30 + (i % 600) * 0.1f, 0.75f, float(i % 7) - 3}, {1, 0, 0, 0});
        world.SetProximityCenter(crowd[i % crowd.size()], {float(i % 40) - 20, 0.9f, float(i % 25) - 12});
        world.MoveCharacter(leader,
                            {0.1f * ((i / 50) % 2 ? 1 : -1), world.IsCharacterGrounded(leader) ? 0 : -0.196f, 0.05f});
        world.Step();
    };
    for (int i = 0; i < 1200; ++i) frame(i);  // warm-up: two laps of the car through the crowd
    // Kept for comparison: a count of zero allocations would prove little if no callback had run
    // while measuring.
    const long heardInWarmUp = heard;
    testsupport::StartCountingAllocations();
    for (int i = 0; i < 1200; ++i) frame(i);
    // Counting stops before the expectations run, so nothing they allocate is included.
    const long allocations = testsupport::StopCountingAllocations();
    EXPECT_GT(heard, heardInWarmUp) << "the measured steps reported contacts too";
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace eng

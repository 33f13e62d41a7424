/*
 * These tests pin down the small maths helpers and the component helper of Extensions. The maths
 * helpers are called with a null first argument, so their results must come from the other
 * arguments alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "game/control/Extensions.h"

using game::Extensions;

namespace {

TEST(Extensions, DistancesOverAllAxesAndInTheGroundPlane) {
    EXPECT_FLOAT_EQ(Extensions::GetDistance(nullptr, {1, 2, 3}, {1, 2, 3}), 0.0f);
    // The root of 4 + 9 + 36 is 7.
    EXPECT_FLOAT_EQ(Extensions::GetDistance(nullptr, {0, 0, 0}, {2, 3, 6}), 7.0f);
    EXPECT_FLOAT_EQ(Extensions::NetDistance(nullptr, {0, 5, 0}, {0, -5, 0}), 0.0f);
    // Height is ignored, leaving a 3-4-5 triangle.
    EXPECT_FLOAT_EQ(Extensions::NetDistance(nullptr, {0, 5, 0}, {3, -5, 4}), 5.0f);
}

TEST(Extensions, AnglesAndRemapping) {
    EXPECT_NEAR(Extensions::GetAngle(nullptr, {0, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Extensions::GetAngle(nullptr, {0, 0}, {-1, 0}), 180.0f, 1e-4f);
    // 15 lies halfway from 10 to 20, hence 50 of 100.
    EXPECT_FLOAT_EQ(Extensions::MapValue(nullptr, 15, 10, 20, 0, 100), 50.0f);
    EXPECT_FLOAT_EQ(Extensions::MapValue(nullptr, 30, 10, 20, 0, 100), 200.0f) << "no clamping";
    // An input range of zero width divides by zero.
    EXPECT_FALSE(std::isfinite(Extensions::MapValue(nullptr, 1, 5, 5, 0, 1)));
}

TEST(Extensions, GetOrAddComponentAttachesOnlyWhenMissing) {
    eng::World world;
    eng::SceneObject* o = world.CreateObject("Thing");
    struct Marker : eng::Component {};
    Marker* added = Extensions::GetOrAddComponent<Marker>(o->transform);
    EXPECT_EQ(Extensions::GetOrAddComponent<Marker>(o->transform), added);
    EXPECT_EQ(o->GetComponents<Marker>().size(), 1u);
}

}  // namespace

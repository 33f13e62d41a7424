#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

// A 40 × 40 ground slab (top at y = 0), a 10-high building on it and a rotated one.
struct City {
    PhysicsWorld world;
    int ground = *world.Layers().Define("Ground");
    int building = *world.Layers().Define("Building");

    City() {
        *world.AddBox({{0, -0.5f, 0}, {20, 0.5f, 20}, {1, 0, 0, 0}, ground, 1});
        *world.AddBox({{10, 5, 0}, {2, 5, 2}, {1, 0, 0, 0}, building, 2});
        *world.AddBox({{-10, 3, 0}, {2, 3, 2}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)), building, 3});
    }
};

TEST(PhysicsRayCast, DownwardRaysFindGroundRoofsOrNothing) {
    City city;
    const LayerMask all = ALL_LAYERS, groundOnly = LayerBit(city.ground), buildingOnly = LayerBit(city.building);
    struct Case {
        const char* name;
        glm::vec3 origin;
        float maxDistance;
        LayerMask mask;
        bool hit;
        glm::vec3 point;
        uint64_t userId;
        int layer;
    };
    const Case cases[] = {
        {"open ground", {0, 50, 0}, 100, all, true, {0, 0, 0}, 1, city.ground},
        {"roof", {10, 50, 1}, 100, all, true, {10, 10, 1}, 2, city.building},
        {"roof corner of the turned building, outside its unturned footprint",
         {-7.5f, 50, 0},
         100,
         all,
         true,
         {-7.5f, 6, 0},
         3,
         city.building},
        {"beside the turned building", {-7.5f, 50, 2.0f}, 100, all, true, {-7.5f, 0, 2.0f}, 1, city.ground},
        {"outside the city", {30, 50, 0}, 100, all, false, {}, 0, 0},
        {"too short", {0, 50, 0}, 49, all, false, {}, 0, 0},
        {"ground mask sees through the building", {10, 50, 0}, 100, groundOnly, true, {10, 0, 0}, 1, city.ground},
        {"building mask ignores the ground", {0, 50, 0}, 100, buildingOnly, false, {}, 0, 0},
        {"empty mask", {10, 50, 0}, 100, 0, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = city.world.RayCast(c.origin, {0, -3, 0}, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.point.z, 1e-3f);
        EXPECT_NEAR(hit->distance, c.origin.y - c.point.y, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(hit->userId, c.userId);
        EXPECT_EQ(hit->layer, c.layer);
        EXPECT_EQ(hit->kind, enBodyKind::COLLIDER);
    }
}

TEST(PhysicsRayCast, SidewaysRayHitsTheWallFacingIt) {
    City city;
    const auto hit = city.world.RayCast({0, 2, 0}, {1, 0, 0}, 50);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 8.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit->userId, 2u);
}

TEST(PhysicsRayCast, DegenerateRaysHitNothing) {
    City city;
    EXPECT_FALSE(city.world.RayCast({0, 5, 0}, {0, 0, 0}, 100));
    EXPECT_FALSE(city.world.RayCast({0, 5, 0}, {0, -1, 0}, 0));
    EXPECT_FALSE(city.world.RayCast({0, 5, 0}, {0, -1, 0}, -1));
    EXPECT_FALSE(city.world.RayCast({0, NAN, 0}, {0, -1, 0}, 100));
}

TEST(PhysicsRayCast, RemovedColliderIsNoLongerHitAndItsIdGoesStale) {
    City city;
    const ColliderId kiosk = *city.world.AddBox({{0, 1, 5}, {1, 1, 1}, {1, 0, 0, 0}, city.building, 9});
    ASSERT_EQ(city.world.RayCast({0, 50, 5}, {0, -1, 0}, 100)->userId, 9u);
    city.world.RemoveCollider(kiosk);
    EXPECT_FALSE(city.world.IsAlive(kiosk));
    EXPECT_EQ(city.world.RayCast({0, 50, 5}, {0, -1, 0}, 100)->userId, 1u);
    // The freed slot is reused; the stale id must not reach the new occupant.
    const ColliderId bench = *city.world.AddBox({{0, 1, 5}, {1, 1, 1}, {1, 0, 0, 0}, city.building, 10});
    EXPECT_EQ(bench.index, kiosk.index);
    city.world.RemoveCollider(kiosk);
    EXPECT_TRUE(city.world.IsAlive(bench));
    EXPECT_EQ(city.world.RayCast({0, 50, 5}, {0, -1, 0}, 100)->userId, 10u);
}

TEST(PhysicsRayCast, GroundPlaneIsEndlessAndMovingBodiesAreHitOnTheirLayer) {
    PhysicsWorld world;
    const int ground = *world.Layers().Define("Ground");
    const int cars = *world.Layers().Define("Cars");
    const int leaders = *world.Layers().Define("Leaders");
    *world.AddGroundPlane(0.5f, ground, 7);
    const auto far = world.RayCast({500, 10, -800}, {0, -1, 0}, 20);
    ASSERT_TRUE(far);
    EXPECT_NEAR(far->point.y, 0.5f, 1e-3f);
    EXPECT_EQ(far->userId, 7u);

    const CarId car = *world.AddCar({{0, 1.25f, 0}, {1, 0, 0, 0}, {1, 0.75f, 2}, cars, 0, 8}, {});
    const CharacterId leader = *world.AddCharacter({.position = {10, 1.6f, 0}, .layer = leaders, .userId = 9});
    const auto onCar = world.RayCast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(onCar);
    EXPECT_EQ(onCar->kind, enBodyKind::CAR);
    EXPECT_NEAR(onCar->point.y, 2.0f, 1e-3f);
    EXPECT_EQ(world.RayCast({10, 10, 0}, {0, -1, 0}, 20)->kind, enBodyKind::CHARACTER);
    EXPECT_EQ(world.RayCast({0, 10, 0}, {0, -1, 0}, 20, LayerBit(ground))->userId, 7u);

    // Moved bodies are found where they are now, not where they were added.
    world.SetCarPose(car, {30, 1.25f, 0}, {1, 0, 0, 0});
    world.SetCharacterPosition(leader, {-30, 1.6f, 0});
    EXPECT_EQ(world.RayCast({0, 10, 0}, {0, -1, 0}, 20)->userId, 7u);
    EXPECT_EQ(world.RayCast({30, 10, 0}, {0, -1, 0}, 20)->userId, 8u);
    EXPECT_EQ(world.RayCast({-30, 10, 0}, {0, -1, 0}, 20)->userId, 9u);
}

// The broadphase keeps a driving car's box stretched ahead of it and updates it only now and then,
// and a car that keeps its turn is only moved: a ray still meets the car where it is after each
// small step, never where it was, and meets it turned once it turns.
TEST(PhysicsRayCast, ACarDrivenInSmallStepsIsHitOnlyWhereItIsNow) {
    City city;
    const int cars = *city.world.Layers().Define("Cars");
    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    const CarId car = *city.world.AddCar({{0, 0.75f, -10}, turned, {1, 0.75f, 2}, cars, 0, 8}, {});
    for (int step = 1; step <= 40; ++step) {
        const glm::vec3 at{0.0f, 0.75f, -10.0f + 0.2f * float(step)};
        city.world.SetCarPose(car, at, turned);
        const auto here = city.world.RayCast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
        ASSERT_TRUE(here);
        EXPECT_EQ(here->userId, 8u) << "step " << step;
        // Just behind its tail and just ahead of its nose lies bare ground.
        const glm::vec3 along = turned * glm::vec3(0, 0, 1);
        for (float ends : {-2.6f, 2.6f}) {
            const auto off = city.world.RayCast(at + along * ends + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
            ASSERT_TRUE(off);
            EXPECT_EQ(off->userId, 1u) << "step " << step << ", " << ends;
        }
    }
    // Turned across where it stands, after all those steps with one turn: its length now lies
    // along x.
    const glm::vec3 at{0.0f, 0.75f, -2.0f};
    city.world.SetCarPose(car, at, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_EQ(city.world.RayCast(at + glm::vec3(1.6f, 5, 0), {0, -1, 0}, 10)->userId, 8u);
    EXPECT_EQ(city.world.RayCast(at + glm::vec3(0, 5, 1.6f), {0, -1, 0}, 10)->userId, 1u);
}

TEST(PhysicsRayCast, BadBodiesAreRefusedWithAReason) {
    PhysicsWorld world;
    const auto why = [](const auto& added) { return added.Ok() ? std::string("added") : added.ErrorMessage(); };
    struct Case {
        std::string why;
        const char* reason;
    };
    for (const Case& c : std::vector<Case>{
             {why(world.AddBox({{0, 0, 0}, {1, -1, 1}})), "box collider half extents: (1, -1, 1) must be finite"},
             {why(world.AddBox({{0, NAN, 0}, {1, 1, 1}})), "box collider centre: (0, nan, 0) is not finite"},
             {why(world.AddBox({{0, 0, 0}, {1, 1, 1}, {0, 0, 0, 0}})),
              "box collider: rotation is not a usable quaternion"},
             {why(world.AddGroundPlane(0, 32, 1)), "ground plane: layer 32 is outside 0..31"},
             {why(world.AddProximityBody({{0, 0, 0}, 0.0f})), "proximity body radius"},
             {why(world.AddCharacter({.radius = 0.5f, .skinWidth = 0.6f})), "skin width below the radius"},
             {why(world.AddCar({.halfExtents = {1, 0, 1}}, {})), "car half extents"},
         }) {
        EXPECT_NE(c.why.find(c.reason), std::string::npos) << c.why;
        EXPECT_NE(c.why.find("; body not added"), std::string::npos) << c.why;
    }
    EXPECT_FALSE(world.RayCast({0, 10, 0}, {0, -1, 0}, 20)) << "nothing half-added";
}

}  // namespace
}  // namespace eng

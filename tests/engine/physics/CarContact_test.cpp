#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

// A car 2 wide, 1.5 high, 4 long standing on y = 0, facing +z, and what its callback heard.
struct Road {
    PhysicsWorld world;
    int people = *world.Layers().Define("People");
    int leaders = *world.Layers().Define("Leaders");
    int props = *world.Layers().Define("Props");
    std::vector<CarContact> heard;
    CarId car;

    Road() {
        car = *world.AddCar({{0, 0.75f, 0}, {1, 0, 0, 0}, {1, 0.75f, 2}, 0, LayerBit(people) | LayerBit(leaders), 100},
                            [this](const CarContact& c) { heard.push_back(c); });
    }
    ProximityId Person(glm::vec3 at, uint64_t id, int layer = -1) {
        return *world.AddProximityBody({at, 0.3f, layer < 0 ? people : layer, id});
    }
    void DriveTo(float z) { world.SetCarPose(car, {0, 0.75f, z}, {1, 0, 0, 0}); }
    std::vector<uint64_t> StepHeard() {
        heard.clear();
        world.Step();
        std::vector<uint64_t> ids;
        for (const CarContact& c : heard) ids.push_back(c.otherUserId);
        return ids;
    }
};

using Ids = std::vector<uint64_t>;

TEST(PhysicsCarContact, ReportsEachTouchOnceWithItsPointAndAgainAfterSeparating) {
    Road r;
    r.Person({0, 0.5f, 5}, 7);
    EXPECT_EQ(r.StepHeard(), Ids{});

    r.DriveTo(2.6f);  // front face at z = 4.6, the person's sphere reaches 4.7
    EXPECT_EQ(r.StepHeard(), Ids{}) << "a gap of 0.1 is not a touch";

    r.DriveTo(3.0f);  // front face at z = 5: the person's centre is on it
    ASSERT_EQ(r.StepHeard(), Ids{7});
    const CarContact& c = r.heard[0];
    EXPECT_EQ(c.car, r.car);
    EXPECT_EQ(c.carUserId, 100u);
    EXPECT_EQ(c.otherKind, enBodyKind::PROXIMITY);
    EXPECT_EQ(c.otherLayer, r.people);
    ASSERT_EQ(c.pointCount, 1);
    EXPECT_NEAR(glm::distance(c.points[0], glm::vec3(0, 0.5f, 5)), 0.0f, 1e-4f);

    for (float z : {3.1f, 3.5f, 4.0f, 5.0f}) {  // drives over the person: still the same touch
        r.DriveTo(z);
        EXPECT_EQ(r.StepHeard(), Ids{}) << z;
    }
    r.DriveTo(-5.0f);
    EXPECT_EQ(r.StepHeard(), Ids{});
    r.DriveTo(3.0f);
    EXPECT_EQ(r.StepHeard(), Ids{7}) << "touches again after separating";
}

TEST(PhysicsCarContact, OnlyLayersInTheCarsMaskAreMet) {
    Road r;
    r.Person({0.5f, 0.5f, 1}, 1);
    r.Person({-0.5f, 0.5f, 1}, 2, r.props);
    r.Person({0, 0.5f, -1}, 3, 0);
    *r.world.AddCharacter({.position = {0, 1, 6}, .layer = r.props, .userId = 4});
    EXPECT_EQ(r.StepHeard(), Ids{1});
    r.world.SetCarContactMask(r.car, LayerBit(r.props));
    EXPECT_EQ(r.StepHeard(), Ids{2}) << "a newly wanted layer counts as a new touch";
    r.DriveTo(3.5f);
    EXPECT_EQ(r.StepHeard(), Ids{4}) << "the prop character";
    r.world.SetCarContactMask(r.car, 0);
    r.DriveTo(0);
    EXPECT_EQ(r.StepHeard(), Ids{});
}

TEST(PhysicsCarContact, LeadersAreMetWithPointsOnTheCar) {
    Road r;
    const CharacterId leader = *r.world.AddCharacter({.position = {0, 1, 8}, .layer = r.leaders, .userId = 50});
    EXPECT_EQ(r.StepHeard(), Ids{});
    r.DriveTo(5.4f);  // front face at 7.4, the capsule reaches 7.5
    EXPECT_EQ(r.StepHeard(), Ids{});
    r.DriveTo(5.8f);  // front at 7.8: 0.3 into the capsule
    ASSERT_EQ(r.StepHeard(), Ids{50});
    const CarContact& c = r.heard[0];
    EXPECT_EQ(c.otherKind, enBodyKind::CHARACTER);
    EXPECT_EQ(c.otherLayer, r.leaders);
    ASSERT_GE(c.pointCount, 1);
    EXPECT_NEAR(c.points[0].z, 7.8f, 0.05f) << "on the car's front face";
    EXPECT_NEAR(c.points[0].x, 0.0f, 0.05f);
    r.DriveTo(5.9f);
    EXPECT_EQ(r.StepHeard(), Ids{});
    r.world.SetCharacterPosition(leader, {10, 1, 8});
    EXPECT_EQ(r.StepHeard(), Ids{});
    r.world.SetCharacterPosition(leader, {0, 1, 8});
    EXPECT_EQ(r.StepHeard(), Ids{50});
}

TEST(PhysicsCarContact, TurnedCarTouchesAlongItsOwnAxes) {
    Road r;
    r.Person({2.2f, 0.5f, 0}, 1);  // beside the unturned car, 1.2 from its side face
    EXPECT_EQ(r.StepHeard(), Ids{});
    r.world.SetCarPose(r.car, {0, 0.75f, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_EQ(r.StepHeard(), Ids{1}) << "turned, its nose reaches x = 2, the person's sphere 1.9";
    EXPECT_NEAR(r.heard[0].points[0].x, 2.0f, 1e-4f);
}

TEST(PhysicsCarContact, CallbacksMayRemoveBodiesAndTheirOwnCar) {
    Road r;  // its car comes first and only listens
    PhysicsWorld& world = r.world;
    const ProximityId victim = r.Person({0, 0.5f, 0}, 7);
    r.Person({0, 0.5f, 1}, 8);
    // The second car removes whoever it hits, as the game does, and removes itself on its last hit.
    CarId remover;
    remover = *world.AddCar({{0.5f, 0.75f, 0}, {1, 0, 0, 0}, {1, 0.75f, 2}, 0, LayerBit(r.people), 200},
                            [&](const CarContact& c) {
                                r.heard.push_back(c);
                                if (c.otherUserId == 7) world.RemoveProximityBody(victim);
                                if (c.otherUserId == 8) world.RemoveCar(remover);
                            });
    world.Step();
    ASSERT_EQ(r.heard.size(), 4u) << "each car hears both people, the first car before any removal";
    EXPECT_EQ(r.heard[3].car, remover);
    EXPECT_FALSE(world.IsAlive(victim));
    EXPECT_FALSE(world.IsAlive(remover));
    r.heard.clear();
    world.Step();
    EXPECT_TRUE(r.heard.empty()) << "the first car still touches person 8: nothing new";
}

TEST(PhysicsCarContact, BodyRemovedByOneCarIsNotReportedToTheNext) {
    Road r;
    const ProximityId victim = r.Person({0, 0.5f, 0}, 7);
    PhysicsWorld& world = r.world;
    std::vector<uint64_t> secondHeard;
    world.SetCarContactMask(r.car, 0);
    const CarId first = *world.AddCar({{0.5f, 0.75f, 0}, {1, 0, 0, 0}, {1, 0.75f, 2}, 0, LayerBit(r.people), 1},
                                      [&](const CarContact&) { world.RemoveProximityBody(victim); });
    *world.AddCar({{-0.5f, 0.75f, 0}, {1, 0, 0, 0}, {1, 0.75f, 2}, 0, LayerBit(r.people), 2},
                  [&](const CarContact& c) { secondHeard.push_back(c.otherUserId); });
    ASSERT_TRUE(first);
    world.Step();
    EXPECT_FALSE(world.IsAlive(victim));
    EXPECT_TRUE(secondHeard.empty());
}

TEST(PhysicsCarContact, ANewBodyInAReusedSlotIsANewTouch) {
    Road r;
    const ProximityId first = r.Person({0, 0.5f, 0}, 7);
    EXPECT_EQ(r.StepHeard(), Ids{7});
    r.world.RemoveProximityBody(first);
    const ProximityId second = r.Person({0, 0.5f, 0}, 8);
    ASSERT_EQ(second.index, first.index);
    EXPECT_EQ(r.StepHeard(), Ids{8});
    EXPECT_EQ(r.StepHeard(), Ids{});

    // Steps while the slot is free, with the car meeting every layer: a free slot is touched by
    // nothing, even with its entry in the table of centres written under the car, so the next
    // body there is a new touch too.
    r.world.SetCarContactMask(r.car, ALL_LAYERS);
    r.world.RemoveProximityBody(second);
    r.world.ProximityCenters()[second.index] = {0, 0.5f, 0};
    EXPECT_EQ(r.StepHeard(), Ids{});
    const ProximityId third = r.Person({0, 0.5f, 0}, 9);
    ASSERT_EQ(third.index, first.index);
    EXPECT_EQ(r.StepHeard(), Ids{9});
}

// The grid must find exactly the bodies a brute-force test finds, wherever the car is and
// whatever the crowd's spread, negative coordinates included.
TEST(PhysicsCarContact, GridFindsTheSameTouchesAsBruteForce) {
    PhysicsWorld world;
    const int people = *world.Layers().Define("People");
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f), radius(0.2f, 0.9f), angle(0.0f, 6.2832f);
    struct Person {
        glm::vec3 center;
        float radius;
    };
    std::vector<Person> crowd;
    std::vector<ProximityId> ids;
    for (uint64_t i = 0; i < 3000; ++i) {
        crowd.push_back({{coord(rng), radius(rng) - 0.2f, coord(rng)}, radius(rng)});
        ids.push_back(*world.AddProximityBody({crowd.back().center, crowd.back().radius, people, i}));
    }
    // Removed bodies leave their slots, centres and all, and are never met, whatever is written
    // to their entries in the table of centres; every third body moves through that table.
    for (uint64_t i = 0; i < crowd.size(); i += 7) {
        world.RemoveProximityBody(ids[i]);
        world.ProximityCenters()[ids[i].index] = {0, 0.5f, 0};
    }
    for (uint64_t i = 1; i < crowd.size(); i += 3) {
        crowd[i].center += glm::vec3(coord(rng), 0.0f, coord(rng)) * 0.05f;
        world.ProximityCenters()[ids[i].index] = crowd[i].center;
    }
    const glm::vec3 half(1.1f, 0.8f, 2.3f);
    for (int trial = 0; trial < 200; ++trial) {
        const glm::vec3 at(coord(rng), 0.8f, coord(rng));
        const glm::quat turn = glm::angleAxis(angle(rng), glm::vec3(0, 1, 0));
        std::vector<uint64_t> heard;
        const CarId car = *world.AddCar({at, turn, half, 0, LayerBit(people), 0},
                                        [&](const CarContact& c) { heard.push_back(c.otherUserId); });
        world.Step();
        world.RemoveCar(car);

        std::vector<uint64_t> expected;
        for (uint64_t i = 0; i < crowd.size(); ++i) {
            if (i % 7 == 0) continue;
            const glm::vec3 local = glm::inverse(turn) * (crowd[i].center - at);
            const glm::vec3 nearest = glm::clamp(local, -half, half);
            if (glm::distance(local, nearest) <= crowd[i].radius) expected.push_back(i);
        }
        std::sort(heard.begin(), heard.end());
        ASSERT_EQ(heard, expected) << "trial " << trial;
    }
}

}  // namespace
}  // namespace eng

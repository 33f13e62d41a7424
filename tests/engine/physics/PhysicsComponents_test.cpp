/*
 * Runs the physics components inside a scene World and checks what comes back at the level of
 * scene objects: collisions, ground contact, sphere centres and ray hits. Tests place objects
 * through their transforms and call Step, which brings the bodies up to date and delivers
 * collisions to the recorder on the car. Character moves and ray casts are called directly and
 * answer at once, without a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CarBody.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/ProximityBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace eng {
namespace {

constexpr float FRAME = 0.02f;  // one fixed step per frame

// Hears the car's collisions; optionally removes whoever it hits, as the game's car does.
struct HitRecorder : Component {
    std::vector<Collision> hits;
    bool destroysVictims = false;
    void OnCollisionEnter(const Collision& collision) override {
        // Recorded before the victim is destroyed, so the hit that removes someone is counted too.
        hits.push_back(collision);
        if (destroysVictims) GetWorld().Destroy(collision.other.Get());
    }
};

struct Town {
    World world;
    // Members are initialised in the order they are declared: world must stay above this
    // reference, and the reference above the layer indices that are defined through it.
    PhysicsWorld& physics = PhysicsService::Of(world).Physics();
    int ground = *physics.Layers().Define("Ground");
    int people = *physics.Layers().Define("People");
    int leaders = *physics.Layers().Define("Leaders");
    int cars = *physics.Layers().Define("Cars");

    Town() {
        SceneObject* slab = world.CreateObject("Ground");
        slab->SetLayer(ground);
        slab->transform.SetPosition({0, -0.5f, 0});
        // SetSize takes full lengths, not half extents: a thickness of 1 around y = -0.5 puts the
        // top at y = 0, and the ground runs from -50 to 50 on x and z.
        slab->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    }

    SceneObject* Person(const char* name, glm::vec3 feet) {
        SceneObject* person = world.CreateObject(name);
        person->SetLayer(people);
        person->transform.SetPosition(feet);
        person->AddComponent<ProximityBody>();
        return person;
    }

    HitRecorder* Car(glm::vec3 at) {
        SceneObject* car = world.CreateObject("Car");
        car->SetLayer(cars);
        car->transform.SetPosition(at);
        auto* body = car->AddComponent<CarBody>();
        // Raises the body so that callers can give a position at road level. The size stays at the
        // component's default, whose nose the tests expect 2 ahead of the object's origin.
        body->SetCenter({0, 0.75f, 0});
        // Ground and Cars are left out of the mask, so the recorder's counts concern only people
        // and leaders, even when two cars overlap.
        body->SetContactMask(LayerBit(people) | LayerBit(leaders));
        return car->AddComponent<HitRecorder>();
    }
};

TEST(PhysicsComponents, CarHitsAPersonOnceAsItDrivesThrough) {
    Town town;
    SceneObject* person = town.Person("Walker", {0, 0, 6});
    HitRecorder* car = town.Car({0, 0, 0});
    // The car ends at z = 9.9 with its tail at 7.9, beyond the person's sphere, which ends at 6.4.
    // The single hit expected below therefore covers entering, driving over and leaving.
    for (int frame = 0; frame < 100; ++frame) {  // 5 per second for 2 seconds: 10 units, through
        car->GetTransform().SetPosition({0, 0, frame * FRAME * 5.0f});
        town.world.Step(FRAME);
    }
    ASSERT_EQ(car->hits.size(), 1u);
    EXPECT_EQ(car->hits[0].other.Get(), person);
    ASSERT_FALSE(car->hits[0].contacts.empty());
    // The nose gains 0.1 a frame and reaches the sphere's near side at 5.6 around frame 36; the
    // tolerance leaves room for a touch first seen slightly further on.
    EXPECT_NEAR(car->hits[0].contacts[0].z, 6.0f - 0.4f, 0.15f) << "the car's nose meets the person's sphere";
}

TEST(PhysicsComponents, SomeoneRemovedByOneCarIsNotHitByTheNextInTheSameStep) {
    Town town;
    SceneObject* person = town.Person("Walker", {0, 0, 0});
    Ref<SceneObject> alive(person);
    HitRecorder* first = town.Car({0.5f, 0, 0});
    HitRecorder* second = town.Car({-0.5f, 0, 0});
    first->destroysVictims = second->destroysVictims = true;
    town.world.Step(FRAME);
    // Both cars cover the person at x = 0. The sum is checked because it does not matter which of
    // them hears the hit, only that the other does not.
    EXPECT_EQ(first->hits.size() + second->hits.size(), 1u);
    EXPECT_FALSE(alive) << "destroyed at the end of the frame";
    town.world.Step(FRAME);
    EXPECT_EQ(first->hits.size() + second->hits.size(), 1u);
}

TEST(PhysicsComponents, ProximitySpheresFollowTheirObjectsAsOthersComeAndGo) {
    Town town;
    std::vector<SceneObject*> people;
    for (int i = 0; i < 4; ++i) people.push_back(town.Person("Walker", {float(i) * 10.0f, 0, 50}));
    HitRecorder* car = town.Car({0, 0, 0});
    town.world.Step(FRAME);
    // Leavers ahead of others in the list: the others must still follow their own objects.
    town.world.Destroy(people[0]);
    // Disabling is the second way to leave: the body goes while its object stays, so it can come
    // back below.
    people[1]->GetComponent<ProximityBody>()->SetEnabled(false);
    town.world.Step(FRAME);
    people[1]->GetComponent<ProximityBody>()->SetEnabled(true);
    people[3]->GetComponent<ProximityBody>()->SetCenter({0, 0.9f, 3});  // the sphere sits 3 ahead

    struct Case {
        int person;
        glm::vec3 feet;  // where the object is put, the car standing at the origin
        bool hit;
    } cases[] = {
        {3, {0, 0, -3}, true},  // its sphere reaches the car at z = 0
        {3, {0, 0, 3}, false},  // the object at the car's nose, its sphere 3 further
        {1, {0, 0, 1.5f}, true}, {2, {0, 0, -1.5f}, true}, {2, {30, 0, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        car->hits.clear();
        people[static_cast<std::size_t>(c.person)]->transform.SetPosition(c.feet);
        town.world.Step(FRAME);
        ASSERT_EQ(car->hits.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(car->hits[0].other.Get(), people[static_cast<std::size_t>(c.person)]);
        }
        // A touch is reported only when it begins. Stepping with the person out of reach ends it,
        // so a later case with the same person can count as a new hit.
        people[static_cast<std::size_t>(c.person)]->transform.SetPosition({0, 0, 80});  // out of reach again
        town.world.Step(FRAME);
    }
    // Four walkers less the destroyed one; the re-enabled body counts again.
    EXPECT_EQ(PhysicsService::Of(town.world).FollowerCount(), 3u);
}

// The follow pass reads the poses straight from the transforms, stepping over identity holders:
// every kind of pose must give the centre the object's own transform gives, bit for bit.
TEST(PhysicsComponents, EverySphereCentreIsItsObjectsPointWhateverThePose) {
    Town town;
    SceneObject* turnedHolder = town.world.CreateObject("Turned holder");
    turnedHolder->transform.SetPosition({5, 0, -7});
    turnedHolder->transform.SetRotation(Transform::FromEuler({0, 40, 0}));
    SceneObject* plainHolder = town.world.CreateObject("Plain holder");  // stays at the origin, unturned
    std::vector<SceneObject*> people;
    for (int i = 0; i < 37; ++i) {
        const float f = static_cast<float>(i);
        SceneObject* person = town.Person("Walker", {0, 0, 0});
        switch (i % 5) {
            case 0:
                break;  // at the origin, unturned: an identity
            case 1:
                person->transform.SetPosition({f, 0, 2 * f});
                break;
            case 2:
                person->transform.SetPositionAndRotation({-f, 0.5f, f}, Transform::FromEuler({10, 7 * f, 0}));
                break;
            case 3:
                // The values of i that arrive here are 3, 8, 13 and so on up to 33, alternately
                // odd and even, so the turned holder gets four people and the plain one three.
                person->transform.SetParent(i % 2 ? &turnedHolder->transform : &plainHolder->transform, false);
                person->transform.SetLocalPosition({f, 0, -f});
                break;
            case 4:
                person->transform.SetLocalScale({1.5f, 0.5f, 2});
                person->transform.SetPositionAndRotation({f, 0, f}, Transform::FromEuler({0, -9 * f, 0}));
                break;
        }
        // The x offset differs by 0.1 from one person to the next, which helps keep the wanted
        // centres apart: the search below would not notice a match with somebody else's centre.
        person->GetComponent<ProximityBody>()->SetCenter({0.1f * f, 0.9f, -0.3f});
        people.push_back(person);
    }
    town.world.Step(FRAME);
    const std::span<glm::vec3> centres = town.physics.ProximityCenters();
    for (std::size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 wanted =
            people[i]->transform.TransformPoint(people[i]->GetComponent<ProximityBody>()->Center());
        // Searches the whole table because the test does not assume which entry belongs to whom.
        // Bytes are compared since == would accept 0 and -0 as equal.
        const bool found = std::any_of(centres.begin(), centres.end(),
                                       [&](const glm::vec3& c) { return std::memcmp(&c, &wanted, sizeof c) == 0; });
        EXPECT_TRUE(found);
    }
}

TEST(PhysicsComponents, AParkedCarIsMetByWalkersAndFollowsItsObjectWhenItDrivesOff) {
    Town town;
    PhysicsService& service = PhysicsService::Of(town.world);
    HitRecorder* car = town.Car({0, 0, 0});
    SceneObject* person = town.Person("Walker", {0, 0, 6});
    for (int frame = 0; frame < 60; ++frame) {  // the car stands; the walker comes at 5 per second
        // The walker touches the nose once its centre is within 0.4 of z = 2, around frame 36, and
        // ends at z = 0.1, still inside the car, so there is one hit.
        person->transform.SetPosition({0, 0, 6.0f - frame * FRAME * 5.0f});
        town.world.Step(FRAME);
    }
    ASSERT_EQ(car->hits.size(), 1u);
    EXPECT_NEAR(car->hits[0].contacts[0].z, 2.0f, 0.15f) << "met at the parked car's nose";

    // Casts straight down from y = 10 and tells whether the first thing met at this x is the car
    // and not the ground.
    auto roofAt = [&](float x) {
        const auto hit = service.RayCast({x, 10, 0}, {0, -1, 0}, 20);
        return hit && hit->object.Get() == &car->Object();
    };
    EXPECT_TRUE(roofAt(0.0f));
    car->GetTransform().SetPosition({30, 0, 0});
    town.world.Step(FRAME);
    EXPECT_FALSE(roofAt(0.0f));
    EXPECT_TRUE(roofAt(30.0f));
    car->GetTransform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    town.world.Step(FRAME);  // turned across: 4 long on x now
    // This is 1.8 from the car's centre, within the half length of 2 that now lies along x.
    EXPECT_TRUE(roofAt(31.8f));
}

TEST(PhysicsComponents, LeaderWalksOnCollidersAndIsHitByACar) {
    Town town;
    SceneObject* leader = town.world.CreateObject("Leader");
    leader->SetLayer(town.leaders);
    leader->SetTag("Player");
    leader->transform.SetPosition({10, 0.5f, 0});
    auto* controller = leader->AddComponent<CharacterController>();
    // This mask decides what stops the leader. The hit at the end depends on the car's own contact
    // mask, which includes Leaders.
    controller->SetCollideMask(LayerBit(town.ground));
    // Falling 0.196 a move from 0.5 up, the leader lands on about the third move; from then on the
    // grounded check keeps the downward part at zero.
    for (int i = 0; i < 20; ++i) controller->Move({0, controller->IsGrounded() ? 0.0f : -9.8f * FRAME, 0});
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(leader->transform.Position().y, 0.0f, 0.05f) << "the object's origin is at the feet";
    controller->Move({-0.1f, 0, 0});
    EXPECT_NEAR(leader->transform.Position().x, 9.9f, 1e-3f);

    // A teleport of the object takes the capsule along before the car's step.
    leader->transform.SetPosition({0, 0, 2.3f});  // capsule from z = 1.8, the car's nose at 2
    HitRecorder* car = town.Car({0, 0, 0});
    town.world.Step(FRAME);
    ASSERT_EQ(car->hits.size(), 1u);
    EXPECT_EQ(car->hits[0].other.Get(), leader);
    EXPECT_EQ(car->hits[0].other->Tag(), "Player");
}

TEST(PhysicsComponents, RayCastsFindTheObjectOfAnEnabledCollider) {
    Town town;
    const int building = *town.physics.Layers().Define("Building");
    SceneObject* tower = town.world.CreateObject("Tower");
    tower->SetLayer(building);
    tower->transform.SetPosition({20, 5, 0});
    tower->transform.SetLocalScale({2, 10, 2});  // a unit box scaled to 2 × 10 × 2
    auto* box = tower->AddComponent<BoxCollider>();

    PhysicsService& service = PhysicsService::Of(town.world);
    // The scaled box reaches x = 21, an unscaled one only 20.5, so a hit at 20.9 shows that the
    // object's scale is applied.
    auto hit = service.RayCast({20.9f, 50, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.Get(), tower);
    EXPECT_NEAR(hit->point.y, 10.0f, 1e-3f);
    EXPECT_EQ(hit->layer, building);

    box->SetEnabled(false);
    hit = service.RayCast({20.9f, 50, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Ground");
    box->SetEnabled(true);
    town.world.Destroy(tower);
    // No step runs between Destroy and this cast, so the collider has to be gone from ray casts at
    // once, without waiting for the end of the frame.
    EXPECT_EQ(service.RayCast({20.9f, 50, 0}, {0, -1, 0}, 100)->object->Name(), "Ground");
}

// A component whose body cannot be made says why in the log and goes on without one.
TEST(PhysicsComponents, ABodyThatCannotBeMadeIsLoggedAndLeftOut) {
    Town town;
    // Must exist before the collider is added: the messages are expected straight from
    // AddComponent, with no step in between.
    LogCapture log;
    SceneObject* flat = town.world.CreateObject("Flat");
    flat->transform.SetPosition({20, 5, 0});
    flat->transform.SetLocalScale({2, 0, 2});  // squashed to nothing
    flat->AddComponent<BoxCollider>();
    EXPECT_TRUE(log.Contains("box collider half extents"));
    EXPECT_TRUE(log.Contains("body not added"));
    // The ray passes through the place where the box would be and still finds the ground, so the
    // failed body leaves the other colliders working.
    EXPECT_EQ(PhysicsService::Of(town.world).RayCast({20.9f, 50, 0}, {0, -1, 0}, 100)->object->Name(), "Ground");
}

}  // namespace
}  // namespace eng

// The fixed-step contact pass: each car against the proximity grid and the characters, new
// touches reported once.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"
#include "engine/platform/Log.h"

namespace eng {

using namespace physics_detail;

namespace {

// The point of the box (half extents H, centred at the origin) nearest to LOCAL, and whether a
// sphere of RADIUS there touches it. A centre inside the box maps to its nearest face.
bool SphereTouchesBox(const glm::vec3& local, float radius, const glm::vec3& h, glm::vec3& point) {
    point = glm::clamp(local, -h, h);
    const glm::vec3 gap = local - point;
    const float gap2 = glm::dot(gap, gap);
    if (gap2 > radius * radius) return false;
    if (gap2 == 0.0f) {
        const glm::vec3 depth = h - glm::abs(local);
        const int axis = depth.x <= depth.y && depth.x <= depth.z ? 0 : depth.y <= depth.z ? 1 : 2;
        point[axis] = local[axis] < 0.0f ? -h[axis] : h[axis];
    }
    return true;
}

// The grid cells holding every proximity body that may touch the car: its box's bounds grown by
// the largest radius.
ProximityGrid::Area ProximityArea(const WorldState& s, const Car& car) {
    const glm::mat3 basis = glm::mat3_cast(car.rotation);
    const glm::vec3 extent = glm::abs(basis[0]) * car.halfExtents.x + glm::abs(basis[1]) * car.halfExtents.y +
                             glm::abs(basis[2]) * car.halfExtents.z + glm::vec3(s.maxProximityRadius);
    return s.grid.AreaOf(car.position - extent, car.position + extent);
}

void FindProximityTouches(WorldState& s, CarId carId, const Car& car) {
    const glm::mat3 basis = glm::mat3_cast(car.rotation);
    s.grid.Query(car.proximityArea, [&](uint32_t index) {
        const ProximitySphere& body = s.proximity.At(index);
        if ((LayerBit(body.layer) & car.contactMask) == 0) return;
        // Rotation matrices are orthonormal: the transpose takes world offsets into the car's frame.
        const glm::vec3 local = glm::transpose(basis) * (s.grid.Center(index) - car.position);
        glm::vec3 point;
        if (!SphereTouchesBox(local, body.radius, car.halfExtents, point)) return;
        const uint32_t generation = s.proximity.GenerationAt(index);
        Touch& touch = s.touches.emplace_back();
        touch.key = TouchKey(enBodyKind::PROXIMITY, index, generation);
        touch.otherIndex = index;
        touch.otherGeneration = generation;
        touch.contact = {carId, car.info.userId, enBodyKind::PROXIMITY, body.userId, body.layer, {}, 1};
        touch.contact.points[0] = car.position + basis * point;
    });
}

// Collects the touching points of a car-character pair, taken on the car's surface.
struct CarPoints : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* car = nullptr;
    CarContact* contact = nullptr;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() > 0 || contact->pointCount == CarContact::MAX_POINTS) return 0;
        const btVector3& onCar =
            a->getCollisionObject() == car ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
        contact->points[contact->pointCount++] = ToGlm(onCar);
        return 0;
    }
};

void FindCharacterTouches(WorldState& s, CarId carId, Car& car) {
    btVector3 carMin, carMax;
    car.shape.getAabb(car.object.getWorldTransform(), carMin, carMax);
    s.characters.ForEach([&](CharacterId id, std::unique_ptr<Character>& character) {
        if ((LayerBit(character->info.layer) & car.contactMask) == 0) return;
        if (!TestAabbAgainstAabb2(carMin, carMax, character->stepMin, character->stepMax)) return;
        Touch touch;
        touch.contact = {
            carId, car.info.userId, enBodyKind::CHARACTER, character->info.userId, character->info.layer, {}, 0};
        CarPoints points;
        points.car = &car.object;
        points.contact = &touch.contact;
        s.world.contactPairTest(&car.object, &character->object, points);
        if (touch.contact.pointCount == 0) return;
        touch.key = TouchKey(enBodyKind::CHARACTER, id.index, id.generation);
        touch.otherIndex = id.index;
        touch.otherGeneration = id.generation;
        s.touches.push_back(touch);
    });
}

bool OtherAlive(WorldState& s, const Touch& touch) {
    if (touch.contact.otherKind == enBodyKind::PROXIMITY)
        return s.proximity.Get(ProximityId{touch.otherIndex, touch.otherGeneration}) != nullptr;
    return s.characters.Get(CharacterId{touch.otherIndex, touch.otherGeneration}) != nullptr;
}

}  // namespace

void PhysicsWorld::Step() {
    WorldState& s = *state_;
    if (s.dispatching) {
        Log::Error("physics", "Step called from a car contact callback; ignored");
        return;
    }

    // The grid keeps only the bodies near some car for this step's questions.
    s.areas.clear();
    s.cars.ForEach([&](CarId, std::unique_ptr<Car>& car) {
        if (car->contactMask == 0) return;
        car->proximityArea = ProximityArea(s, *car);
        s.areas.push_back(car->proximityArea);
    });
    s.grid.Gather(s.areas);
    // No one moves during the pass: each capsule's bounds serve every car.
    s.characters.ForEach([](CharacterId, std::unique_ptr<Character>& character) {
        character->shape.getAabb(character->object.getWorldTransform(), character->stepMin, character->stepMax);
    });

    s.newContacts.clear();
    s.cars.ForEach([&](CarId id, std::unique_ptr<Car>& car) {
        s.touches.clear();
        if (car->contactMask != 0) {
            FindProximityTouches(s, id, *car);
            FindCharacterTouches(s, id, *car);
        }
        std::sort(s.touches.begin(), s.touches.end(), [](const Touch& a, const Touch& b) { return a.key < b.key; });
        for (const Touch& touch : s.touches)
            if (!std::binary_search(car->touching.begin(), car->touching.end(), touch.key))
                s.newContacts.push_back(touch);
        car->touching.clear();
        for (const Touch& touch : s.touches) car->touching.push_back(touch.key);
    });

    // Callbacks run after the pass, so they may add and remove bodies freely.
    s.dispatching = true;
    for (const Touch& touch : s.newContacts) {
        auto* car = s.cars.Get(touch.contact.car);
        if (car && (*car)->onContact && OtherAlive(s, touch)) (*car)->onContact(touch.contact);
    }
    s.dispatching = false;
    s.retiredCars.clear();
}

}  // namespace eng

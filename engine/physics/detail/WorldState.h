#pragma once
// Everything a PhysicsWorld owns. Private to engine/physics: the only header with Bullet types.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProximityGrid.h"
#include "engine/physics/detail/SlotPool.h"

namespace eng::physics_detail {

// Hung on every Bullet object (user pointer) so hits map back to the caller's ids.
struct BodyInfo {
    enBodyKind kind = enBodyKind::COLLIDER;
    uint64_t userId = 0;
    int layer = 0;
};

struct Collider {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    BodyInfo info;
};

struct Character {
    explicit Character(const CharacterDesc& desc);

    btCapsuleShape shape;
    btCollisionObject object;
    BodyInfo info;
    glm::vec3 position;
    float radius;
    float halfHeight;
    float stepOffset;
    float minGroundNormalY;  // cosine of the slope limit
    float skin;
    LayerMask collideMask;
    bool grounded = false;
    // The capsule's bounds, taken once at the start of each contact pass for every car to test.
    btVector3 stepMin{0, 0, 0}, stepMax{0, 0, 0};
};

struct Car {
    explicit Car(const CarDesc& desc);

    btBoxShape shape;
    btCollisionObject object;
    BodyInfo info;
    glm::vec3 position;
    glm::quat rotation;
    // The rotation last handed to SetCarPose, before it was made unit, once there was one.
    glm::quat rotationGiven{1.0f, 0.0f, 0.0f, 0.0f};
    bool rotationGivenKnown = false;
    glm::vec3 halfExtents;
    LayerMask contactMask;
    PhysicsWorld::CarContactCallback onContact;
    std::vector<uint64_t> touching;       // keys of the bodies touched at the last step, sorted
    ProximityGrid::Area proximityArea{};  // where this step's contact pass looks for people
};

// A proximity body's centre is kept by the grid.
struct ProximitySphere {
    float radius = 0.0f;
    int layer = 0;
    uint64_t userId = 0;
};

// A touch found by this step's contact pass, before it is compared with the last step.
struct Touch {
    uint64_t key;  // see TouchKey
    uint32_t otherIndex;
    uint32_t otherGeneration;
    CarContact contact;
};

// Identifies a body across steps: kind, slot and generation, so a reused slot is a new body.
inline uint64_t TouchKey(enBodyKind kind, uint32_t index, uint32_t generation) {
    return uint64_t(kind) << 62 | uint64_t(generation & 0x3FFFFFFFu) << 32 | index;
}

// Nothing is ever simulated, so the broadphase only answers the queries made here: it is told to
// leave its pair finding to a collide pass that never runs (moving a body would otherwise walk
// both trees for pairs nothing reads). A moving body's box in the tree is stretched ahead along
// its motion by its own half size, so a driving car updates the tree once every few steps, not
// at every one. Queries still test each object's own box and shape, and where a moving body's
// leaf sits never reorders the other leaves, so what a query finds stays the same.
struct WorldState {
    WorldState() {
        broadphase.m_deferedcollide = true;
        broadphase.setVelocityPrediction(1);
    }
    ~WorldState();

    void Link(btCollisionObject& object, BodyInfo& info, int layer);
    void Unlink(btCollisionObject& object);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    SlotPool<std::unique_ptr<Collider>, ColliderId> colliders;
    SlotPool<std::unique_ptr<Character>, CharacterId> characters;
    SlotPool<std::unique_ptr<Car>, CarId> cars;
    SlotPool<ProximitySphere, ProximityId> proximity;

    // Every live proximity body's centre, by its slot index, kept as it is added and moved.
    ProximityGrid grid;
    // The largest radius of any proximity body added so far: it only widens the cars' grid
    // queries, whose candidates are then tested exactly, so it need not shrink when one goes.
    float maxProximityRadius = 0.0f;

    // Scratch kept between calls so steps and moves do not allocate.
    std::vector<ProximityGrid::Area> areas;
    std::vector<Touch> touches;
    std::vector<Touch> newContacts;
    bool dispatching = false;                       // inside Step's callbacks
    std::vector<std::unique_ptr<Car>> retiredCars;  // removed by a callback, freed after the step
    btAlignedObjectArray<const btDbvtNode*> nodeStack;
    std::vector<btCollisionObject*> nearby;
};

// Fills state.nearby with the objects on MASK layers whose bounds overlap [min, max], except SELF.
void GatherNearby(WorldState& state, const btVector3& min, const btVector3& max, LayerMask mask,
                  const btCollisionObject* self);

}  // namespace eng::physics_detail

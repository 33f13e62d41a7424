/*
 * Holds the colliders and proximity bodies of a physics world and answers its ray casts. Boxes and
 * planes become Bullet collision objects whose user pointer leads to a BodyInfo, from which a ray
 * hit takes its user id, layer and kind. Proximity bodies stay out of Bullet: a pool holds their
 * data and a grid their centres, both reached by the id's slot index. Descriptions are checked
 * before anything is created, so a refused one leaves the world unchanged.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Validate.h"
#include "engine/physics/detail/WorldState.h"

namespace eng {

using namespace physics_detail;

namespace physics_detail {

WorldState::~WorldState() {
    // Bullet objects live in the pools; take them out of the world while both exist.
    while (world.getNumCollisionObjects() > 0)
        world.removeCollisionObject(world.getCollisionObjectArray()[world.getNumCollisionObjects() - 1]);
}

void WorldState::Link(btCollisionObject& object, BodyInfo& info, int layer) {
    // Bullet keeps only this address, so info must stay in place for as long as the object is
    // linked.
    object.setUserPointer(&info);
    // Each object's group is its layer bit; queries choose layers through their own mask.
    world.addCollisionObject(&object, int(LayerBit(layer)), int(ALL_LAYERS));
}

void WorldState::Unlink(btCollisionObject& object) {
    world.removeCollisionObject(&object);
}

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Result<ColliderId> PhysicsWorld::AddBox(const BoxColliderDesc& desc) {
    if (Status bad = FirstFailure(
            CheckLayer(desc.layer, "box collider"), CheckFinite(desc.center, "box collider centre"),
            CheckPositive(desc.halfExtents, "box collider half extents"), CheckRotation(desc.rotation, "box collider"));
        !bad)
        return Fail(bad.ErrorMessage());
    // Allocated on its own because Bullet holds raw addresses of the object, its shape and its
    // info; moving the pointer into the pool leaves them valid.
    auto collider = std::make_unique<Collider>();
    collider->shape = std::make_unique<btBoxShape>(ToBt(desc.halfExtents));
    collider->info = {enBodyKind::COLLIDER, desc.userId, desc.layer};
    collider->object.setCollisionShape(collider->shape.get());
    collider->object.setWorldTransform(MakeTransform(desc.center, desc.rotation));
    state_->Link(collider->object, collider->info, desc.layer);
    return state_->colliders.Add(std::move(collider));
}

Result<ColliderId> PhysicsWorld::AddGroundPlane(float height, int layer, uint64_t userId) {
    if (Status bad =
            FirstFailure(CheckLayer(layer, "ground plane"), CheckFinite(glm::vec3(height), "ground plane height"));
        !bad)
        return Fail(bad.ErrorMessage());
    auto collider = std::make_unique<Collider>();
    // The normal points up and the height is the plane constant, so with the object's transform
    // left at identity the surface lies at y = height.
    collider->shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), height);
    collider->info = {enBodyKind::COLLIDER, userId, layer};
    collider->object.setCollisionShape(collider->shape.get());
    state_->Link(collider->object, collider->info, layer);
    return state_->colliders.Add(std::move(collider));
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    if (auto* collider = state_->colliders.Get(id)) {
        // Bullet has to let go of the object before the pool gives it up, or the world would keep
        // a dangling pointer.
        state_->Unlink((*collider)->object);
        state_->colliders.Remove(id);
    }
}

std::optional<RayHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask mask) const {
    const float length = glm::length(direction);
    // Written as !(x > 0) so that NaN is refused as well. The sum of the coordinates is not finite
    // as soon as one of them is not.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance) ||
        !std::isfinite(origin.x + origin.y + origin.z) || mask == 0)
        return std::nullopt;
    const glm::vec3 unit = direction / length;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    // Bullet filters both ways. A full group satisfies every object's own mask, which leaves the
    // choice to the caller's mask against the object's layer bit.
    result.m_collisionFilterGroup = int(ALL_LAYERS);
    result.m_collisionFilterMask = int(mask);
    state_->world.rayTest(from, to, result);
    if (!result.hasHit()) return std::nullopt;

    const auto* info = static_cast<const BodyInfo*>(result.m_collisionObject->getUserPointer());
    RayHit hit;
    hit.point = ToGlm(result.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(result.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the ray: 0.25 with a maxDistance of 40 gives 10.
    hit.distance = float(result.m_closestHitFraction) * maxDistance;
    hit.userId = info->userId;
    hit.layer = info->layer;
    hit.kind = info->kind;
    return hit;
}

Result<ProximityId> PhysicsWorld::AddProximityBody(const ProximityDesc& desc) {
    if (Status bad =
            FirstFailure(CheckLayer(desc.layer, "proximity body"), CheckFinite(desc.center, "proximity body centre"),
                         CheckPositive(glm::vec3(desc.radius), "proximity body radius"));
        !bad)
        return Fail(bad.ErrorMessage());
    const ProximityId id = state_->proximity.Add({desc.radius, desc.layer, desc.userId});
    state_->grid.Place(id.index, desc.center);
    // Removing a body does not lower this, so it is an upper bound on the live radii, not always
    // their exact maximum.
    state_->maxProximityRadius = std::max(state_->maxProximityRadius, desc.radius);
    return id;
}

void PhysicsWorld::RemoveProximityBody(ProximityId id) {
    // The grid entry goes only if the id was live; otherwise a stale id could take out a newer
    // body in the same slot.
    if (state_->proximity.Remove(id)) state_->grid.Remove(id.index);
}

void PhysicsWorld::SetProximityCenter(ProximityId id, const glm::vec3& center) {
    if (state_->proximity.Get(id)) state_->grid.Place(id.index, center);
}

// Writes through this span skip the id check of SetProximityCenter, so the caller must know which
// slots are live.
std::span<glm::vec3> PhysicsWorld::ProximityCenters() {
    return {state_->grid.Centers(), state_->grid.ItemCount()};
}

bool PhysicsWorld::IsAlive(ColliderId id) const {
    return state_->colliders.Get(id) != nullptr;
}
bool PhysicsWorld::IsAlive(CharacterId id) const {
    return state_->characters.Get(id) != nullptr;
}
bool PhysicsWorld::IsAlive(CarId id) const {
    return state_->cars.Get(id) != nullptr;
}
bool PhysicsWorld::IsAlive(ProximityId id) const {
    return state_->proximity.Get(id) != nullptr;
}

}  // namespace eng

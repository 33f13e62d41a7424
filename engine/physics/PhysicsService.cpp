#include "engine/physics/PhysicsService.h"

#include "engine/physics/ProximityBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

PhysicsService& PhysicsService::Of(World& world) {
    if (auto* service = world.GetService<PhysicsService>()) return *service;
    return world.AddService<PhysicsService>();
}

void PhysicsService::OnFixedStep(float /*fixedDeltaTime*/) {
    MoveFollowers();
    physics_.Step();
}

void PhysicsService::Follow(ProximityBody& body) {
    body.followSlot_ = static_cast<uint32_t>(followers_.size());
    body.following_ = true;
    followers_.push_back({&body.GetTransform(), body.center_, body.body_, &body});
}

void PhysicsService::UpdateFollower(const ProximityBody& body) {
    followers_[body.followSlot_].center = body.center_;
}

void PhysicsService::Unfollow(ProximityBody& body) {
    // The last follower takes the leaver's place: each body sets only its own sphere, so the
    // list's order does not matter.
    Follower& slot = followers_[body.followSlot_];
    slot = followers_.back();
    slot.body->followSlot_ = body.followSlot_;
    followers_.pop_back();
    body.following_ = false;
}

void PhysicsService::MoveFollowers() {
    for (const Follower& f : followers_) physics_.SetProximityCenter(f.id, f.transform->TransformPoint(f.center));
}

std::optional<SceneRayHit> PhysicsService::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                                   float maxDistance, LayerMask mask) const {
    const auto hit = physics_.RayCast(origin, direction, maxDistance, mask);
    if (!hit) return std::nullopt;
    return SceneRayHit{hit->point, hit->normal, hit->distance, Ref<SceneObject>(ObjectOf(hit->userId)), hit->layer};
}

}  // namespace eng

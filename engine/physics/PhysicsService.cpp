#include "engine/physics/PhysicsService.h"

#include <cassert>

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
    const uint32_t slot = body.body_.index;
    if (slot >= followers_.size()) followers_.resize(slot + 1);
    followers_[slot] = {&body.GetTransform(), body.center_};
    ++followerCount_;
    body.following_ = true;
}

void PhysicsService::UpdateFollower(const ProximityBody& body) {
    followers_[body.body_.index].center = body.center_;
}

void PhysicsService::Unfollow(ProximityBody& body) {
    followers_[body.body_.index].transform = nullptr;
    --followerCount_;
    body.following_ = false;
}

void PhysicsService::MoveFollowers() {
    // A follower's body is live (it is unfollowed before it goes), and its slot is its place here,
    // so the pass writes its centre straight into the physics' table.
    const std::span<glm::vec3> centers = physics_.ProximityCenters();
    assert(followers_.size() <= centers.size());
    // The transforms lie scattered over the heap: each is asked for a few followers ahead, so
    // their loads overlap instead of waiting one after another.
    constexpr std::size_t AHEAD = 16;
    const std::size_t count = followers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + AHEAD < count)
            if (const Transform* ahead = followers_[i + AHEAD].transform) ahead->PrefetchPose();
        const Follower& f = followers_[i];
        if (f.transform) centers[i] = f.transform->TransformPoint(f.center);
    }
}

std::optional<SceneRayHit> PhysicsService::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                                   float maxDistance, LayerMask mask) const {
    const auto hit = physics_.RayCast(origin, direction, maxDistance, mask);
    if (!hit) return std::nullopt;
    return SceneRayHit{hit->point, hit->normal, hit->distance, Ref<SceneObject>(ObjectOf(hit->userId)), hit->layer};
}

}  // namespace eng

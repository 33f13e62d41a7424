#pragma once
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldService.h"

namespace eng {

class ProximityBody;
class SceneObject;
class Transform;
class World;

// A ray hit mapped back to the scene object whose collider, character or car was hit.
struct SceneRayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Ref<SceneObject> object;
    int layer = 0;
};

// The physics of a scene world: owns the PhysicsWorld and runs its contact pass on every fixed
// step, after the components' fixed-step hooks (which push their poses into it) and after moving
// every started proximity body to its object in one pass. The physics
// components find it through Of(), which adds it on first use. Body user ids are the owning
// SceneObject's address; components remove their bodies when disabled, so an id never outlives
// its object.
class PhysicsService : public WorldService {
public:
    static PhysicsService& Of(World& world);

    PhysicsWorld& Physics() { return physics_; }
    const PhysicsWorld& Physics() const { return physics_; }

    void OnFixedStep(float fixedDeltaTime) override;

    std::optional<SceneRayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       LayerMask mask = ALL_LAYERS) const;

    static uint64_t UserIdOf(SceneObject& object) { return reinterpret_cast<uintptr_t>(&object); }
    static SceneObject* ObjectOf(uint64_t userId) { return reinterpret_cast<SceneObject*>(uintptr_t(userId)); }

    // Proximity bodies whose spheres follow their objects at every fixed step; ProximityBody
    // keeps itself listed while it is started and has a body.
    void Follow(ProximityBody& body);
    void UpdateFollower(const ProximityBody& body);
    void Unfollow(ProximityBody& body);
    std::size_t FollowerCount() const { return followerCount_; }

private:
    // What the follow pass reads, packed so that it touches no component.
    struct Follower {
        const Transform* transform = nullptr;  // null: the slot has no follower
        glm::vec3 center{0.0f};                // local
    };

    void MoveFollowers();

    PhysicsWorld physics_;
    // By the slot index of the body's id, so the pass writes the physics' table of centres in
    // slot order, and a follower's body is known by its place.
    std::vector<Follower> followers_;
    std::size_t followerCount_ = 0;
};

}  // namespace eng

#pragma once
#include <optional>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldService.h"

namespace eng {

class SceneObject;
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
// step, after the components' fixed-step hooks (which push their poses into it). The physics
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

private:
    PhysicsWorld physics_;
};

}  // namespace eng

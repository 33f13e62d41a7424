#include "engine/physics/PhysicsService.h"

#include "engine/scene/World.h"

namespace eng {

PhysicsService& PhysicsService::Of(World& world) {
    if (auto* service = world.GetService<PhysicsService>()) return *service;
    return world.AddService<PhysicsService>();
}

void PhysicsService::OnFixedStep(float /*fixedDeltaTime*/) { physics_.Step(); }

std::optional<SceneRayHit> PhysicsService::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                                   float maxDistance, LayerMask mask) const {
    const auto hit = physics_.RayCast(origin, direction, maxDistance, mask);
    if (!hit) return std::nullopt;
    return SceneRayHit{hit->point, hit->normal, hit->distance, Ref<SceneObject>(ObjectOf(hit->userId)), hit->layer};
}

}  // namespace eng

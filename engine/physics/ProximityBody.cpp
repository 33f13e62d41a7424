/*
 * Keeps a proximity sphere in the physics world while enabled, followed by the service once
 * started; enabling and radius changes both rebuild it through Build.
 */
#include "engine/physics/ProximityBody.h"

#include "engine/physics/PhysicsService.h"
#include "engine/physics/detail/Validate.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void ProximityBody::SetCenter(const glm::vec3& localCenter) {
    center_ = localCenter;
    if (following_) service_->UpdateFollower(*this);
}

void ProximityBody::SetRadius(float radius) {
    radius_ = radius;
    // Without a live body, the new radius waits for the next Build.
    if (body_) Build();
}

void ProximityBody::OnEnable() {
    Build();
}

void ProximityBody::OnStart() {
    // Stays set across disabling, so a later enable follows straight from Build.
    started_ = true;
    if (body_) service_->Follow(*this);
}

void ProximityBody::OnDisable() {
    if (!body_) return;
    // Followers are listed by body slot, so this comes while body_ still holds the id.
    if (following_) service_->Unfollow(*this);
    service_->Physics().RemoveProximityBody(body_);
    body_ = {};
}

void ProximityBody::Build() {
    OnDisable();
    // The service lives as long as the world, so the pointer outlives every body of it.
    service_ = &PhysicsService::Of(GetWorld());
    body_ = physics_detail::BodyOrLogged(service_->Physics().AddProximityBody(
        {GetTransform().TransformPoint(center_), radius_, Object().Layer(), PhysicsService::UserIdOf(Object())}));
    if (body_ && started_) service_->Follow(*this);
}

}  // namespace eng

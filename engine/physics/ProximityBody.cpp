#include "engine/physics/ProximityBody.h"

#include "engine/physics/PhysicsService.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void ProximityBody::SetRadius(float radius) {
    radius_ = radius;
    if (body_) Build();
}

void ProximityBody::OnEnable() { Build(); }

void ProximityBody::OnDisable() {
    if (body_) physics_->RemoveProximityBody(body_);
    body_ = {};
}

void ProximityBody::OnFixedStep() {
    if (body_) physics_->SetProximityCenter(body_, GetTransform().TransformPoint(center_));
}

void ProximityBody::Build() {
    OnDisable();
    // The service lives as long as the world, so the pointer outlives every body of it.
    physics_ = &PhysicsService::Of(GetWorld()).Physics();
    body_ = physics_->AddProximityBody(
        {GetTransform().TransformPoint(center_), radius_, Object().Layer(), PhysicsService::UserIdOf(Object())});
}

}  // namespace eng

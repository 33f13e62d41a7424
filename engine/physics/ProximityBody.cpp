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
    if (body_) PhysicsService::Of(GetWorld()).Physics().RemoveProximityBody(body_);
    body_ = {};
}

void ProximityBody::OnFixedStep() {
    if (body_) PhysicsService::Of(GetWorld()).Physics().SetProximityCenter(body_, GetTransform().TransformPoint(center_));
}

void ProximityBody::Build() {
    OnDisable();
    body_ = PhysicsService::Of(GetWorld())
                .Physics()
                .AddProximityBody({GetTransform().TransformPoint(center_), radius_, Object().Layer(),
                                   PhysicsService::UserIdOf(Object())});
}

}  // namespace eng

#include "engine/physics/CarBody.h"

#include <cstring>

#include "engine/physics/PhysicsService.h"
#include "engine/physics/detail/ObjectPose.h"
#include "engine/physics/detail/Validate.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void CarBody::SetCenter(const glm::vec3& localCenter) {
    center_ = localCenter;
    if (body_) Build();
}

void CarBody::SetSize(const glm::vec3& localSize) {
    size_ = localSize;
    if (body_) Build();
}

void CarBody::SetContactMask(LayerMask mask) {
    contactMask_ = mask;
    if (body_) physics_->SetCarContactMask(body_, mask);
}

void CarBody::OnEnable() {
    Build();
}

void CarBody::OnDisable() {
    if (body_) physics_->RemoveCar(body_);
    body_ = {};
}

void CarBody::OnFixedStep() {
    if (!body_) return;
    // The box's place as the object's matrix puts it, without the matrix (a step needs no scale).
    const Transform& transform = GetTransform();
    const glm::vec3 position = transform.MatrixTransformPoint(center_);
    const glm::quat rotation = transform.Rotation();
    // Bit for bit the pose set last time: setting it again would change nothing.
    if (posed_ && std::memcmp(&position, &placedPosition_, sizeof placedPosition_) == 0 &&
        std::memcmp(&rotation, &placedRotation_, sizeof placedRotation_) == 0)
        return;
    posed_ = true;
    placedPosition_ = position;
    placedRotation_ = rotation;
    physics_->SetCarPose(body_, position, rotation);
}

void CarBody::Build() {
    OnDisable();
    const auto pose = physics_detail::PoseOf(GetTransform(), center_);
    // The service lives as long as the world, so the pointer outlives every body of it.
    physics_ = &PhysicsService::Of(GetWorld()).Physics();
    posed_ = false;  // a new body takes its first pose from the next step, as it always has
    body_ = physics_detail::BodyOrLogged(
        physics_->AddCar({pose.position, pose.rotation, glm::abs(size_ * pose.scale) * 0.5f, Object().Layer(),
                          contactMask_, PhysicsService::UserIdOf(Object())},
                         [this](const CarContact& contact) { Deliver(contact); }));
}

void CarBody::Deliver(const CarContact& contact) {
    SceneObject* other = PhysicsService::ObjectOf(contact.otherUserId);
    // Destruction is deferred to the frame's end: someone already removed by another car's hit
    // this step is not hit again.
    if (other->IsBeingDestroyed()) return;
    collision_.other = Ref<SceneObject>(other);
    collision_.contacts.assign(contact.points.begin(), contact.points.begin() + contact.pointCount);
    // By index: a handler may add components to this object.
    const auto& components = Object().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsAlive() && c->IsActiveAndEnabled()) c->OnCollisionEnter(collision_);
    }
}

}  // namespace eng

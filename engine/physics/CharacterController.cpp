/*
 * Moves a capsule through the physics world and carries its object along. placed_ holds the
 * capsule centre as last placed; comparing it with the centre the object's pose gives reveals
 * moves made from outside. Move and the fixed step both begin with that comparison, while setters
 * rebuild an existing capsule from the stored settings.
 */
#include "engine/physics/CharacterController.h"

#include <glm/geometric.hpp>
#include "engine/physics/PhysicsService.h"
#include "engine/physics/detail/Validate.h"

#include "engine/scene/SceneObject.h"

namespace eng {

bool CharacterController::Move(const glm::vec3& motion) {
    if (!body_) return false;
    // Outside moves are taken over first, or the sweep would start from the capsule's old place.
    FollowObject();
    physics_->MoveCharacter(body_, motion);
    grounded_ = physics_->IsCharacterGrounded(body_);
    placed_ = physics_->CharacterPosition(body_);
    Transform& transform = GetTransform();
    // Adds only the difference between the two centres, which keeps the centre offset: an object
    // at y 0 with its centre at 1 and a capsule ending at 1.2 moves to 0.2.
    transform.SetPosition(transform.Position() + placed_ - CapsuleCenter());
    return grounded_;
}

void CharacterController::OnEnable() {
    Build();
}

void CharacterController::OnDisable() {
    if (body_) physics_->RemoveCharacter(body_);
    body_ = {};
    grounded_ = false;
}

void CharacterController::OnFixedStep() {
    FollowObject();
}

void CharacterController::Build() {
    OnDisable();
    placed_ = CapsuleCenter();
    CharacterDesc desc;
    desc.position = placed_;
    desc.radius = radius_;
    desc.height = height_;
    desc.stepOffset = stepOffset_;
    desc.slopeLimitDegrees = slopeLimit_;
    desc.layer = Object().Layer();
    desc.collideMask = collideMask_;
    desc.userId = PhysicsService::UserIdOf(Object());
    // The service lives as long as the world, so the pointer outlives every capsule of it.
    physics_ = &PhysicsService::Of(GetWorld()).Physics();
    body_ = physics_detail::BodyOrLogged(physics_->AddCharacter(desc));
}

glm::vec3 CharacterController::CapsuleCenter() const {
    return GetTransform().TransformPoint(center_);
}

void CharacterController::FollowObject() {
    const glm::vec3 at = CapsuleCenter();
    const glm::vec3 moved = at - placed_;
    // The distance is squared, so the threshold is 0.0001 units. Smaller differences leave placed_
    // as it is, so a slow drift adds up until it passes.
    if (!body_ || glm::dot(moved, moved) < 1e-8f) return;
    physics_->SetCharacterPosition(body_, at);
    placed_ = at;
    grounded_ = false;
}

void CharacterController::Rebuild() {
    if (body_) Build();
}

void CharacterController::SetCenter(const glm::vec3& localCenter) {
    center_ = localCenter;
    Rebuild();
}
void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}
void CharacterController::SetHeight(float height) {
    height_ = height;
    Rebuild();
}
void CharacterController::SetStepOffset(float stepOffset) {
    stepOffset_ = stepOffset;
    Rebuild();
}
void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = degrees;
    Rebuild();
}
void CharacterController::SetCollideMask(LayerMask mask) {
    collideMask_ = mask;
    Rebuild();
}

}  // namespace eng

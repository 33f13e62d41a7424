/*
 * Keeps one box in the physics world for an enabled object. Each setter stores its value and goes
 * through Refresh, which replaces the body only if one exists, so settings made while disabled
 * wait for OnEnable.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsService.h"
#include "engine/physics/detail/ObjectPose.h"
#include "engine/physics/detail/Validate.h"

namespace eng {

void BoxCollider::SetCenter(const glm::vec3& localCenter) {
    center_ = localCenter;
    Refresh();
}

void BoxCollider::SetSize(const glm::vec3& localSize) {
    size_ = localSize;
    Refresh();
}

void BoxCollider::Refresh() {
    if (body_) Place();
}

void BoxCollider::Place() {
    OnDisable();
    const auto pose = physics_detail::PoseOf(GetTransform(), center_);
    // The absolute value keeps half extents positive under a mirrored scale: size 2 at scale -3
    // gives 3.
    body_ = physics_detail::BodyOrLogged(PhysicsService::Of(GetWorld())
                                             .Physics()
                                             .AddBox({pose.position, glm::abs(size_ * pose.scale) * 0.5f, pose.rotation,
                                                      Object().Layer(), PhysicsService::UserIdOf(Object())}));
}

void BoxCollider::OnEnable() {
    Place();
}

void BoxCollider::OnDisable() {
    if (body_) PhysicsService::Of(GetWorld()).Physics().RemoveCollider(body_);
    body_ = {};
}

}  // namespace eng

/*
 * Drives a physics capsule and copies its position back to the object, converting between capsule
 * centre and feet on each crossing.
 */
#include "game/control/PhysicsCharacterBody.h"

#include "engine/scene/SceneObject.h"

namespace game {

PhysicsCharacterBody::PhysicsCharacterBody(eng::PhysicsWorld& physics, const eng::CharacterDesc& desc)
    : physics_(physics), desc_(desc) {}

void PhysicsCharacterBody::OnCreate() {
    eng::CharacterDesc desc = desc_;
    // A capsule 1.8 high is centred 0.9 above the object's origin.
    desc.position = GetTransform().Position() + CentreOffset();
    id_ = physics_.AddCharacter(desc);
    placedAt_ = GetTransform().Position();
}

void PhysicsCharacterBody::OnDestroy() { physics_.RemoveCharacter(id_); }

void PhysicsCharacterBody::Move(const glm::vec3& displacement) {
    if (!id_) return;
    // The object may have been placed since the last move (a leader set on its spawn point).
    if (GetTransform().Position() != placedAt_)
        physics_.SetCharacterPosition(id_, GetTransform().Position() + CentreOffset());
    physics_.MoveCharacter(id_, displacement);
    GetTransform().SetPosition(physics_.CharacterPosition(id_) - CentreOffset());
    // Read back from the transform, so the exact comparison in the next Move differs only when
    // something else has moved the object.
    placedAt_ = GetTransform().Position();
}

bool PhysicsCharacterBody::IsGrounded() const { return physics_.IsCharacterGrounded(id_); }

}  // namespace game

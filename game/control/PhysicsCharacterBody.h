#pragma once
#include "engine/physics/PhysicsWorld.h"
#include "game/control/CharacterBody.h"

namespace game {

// The character controller on the physics world: a walking capsule whose feet are at the object's
// origin. The capsule is made when the component is created and removed with it.
class PhysicsCharacterBody : public CharacterBody {
public:
    // DESC gives the capsule's size and layers; its position is ignored (the object's is used).
    PhysicsCharacterBody(eng::PhysicsWorld& physics, const eng::CharacterDesc& desc);

    void Move(const glm::vec3& displacement) override;
    bool IsGrounded() const override;

    void OnCreate() override;
    void OnDestroy() override;

private:
    glm::vec3 CentreOffset() const { return {0.0f, desc_.height * 0.5f, 0.0f}; }

    eng::PhysicsWorld& physics_;
    eng::CharacterDesc desc_;
    eng::CharacterId id_;
    glm::vec3 placedAt_{0.0f};  // where the last move left the object
};

}  // namespace game

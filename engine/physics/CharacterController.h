#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;

// A walking capsule on its object's physics layer. Move() slides the capsule through the world
// and puts the object where the capsule ends; gravity is the caller's. When something else moves
// the object, the capsule follows at the next Move or fixed step (a teleport: ungrounded).
class CharacterController : public Component {
public:
    // Moves by MOTION (world units) and places the object; returns whether it ended grounded.
    bool Move(const glm::vec3& motion);
    bool IsGrounded() const { return grounded_; }

    // Capsule settings; changing one while enabled rebuilds the capsule at the object.
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& localCenter);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    float StepOffset() const { return stepOffset_; }
    void SetStepOffset(float stepOffset);
    float SlopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    LayerMask CollideMask() const { return collideMask_; }
    void SetCollideMask(LayerMask mask);

    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;

private:
    void Build();
    void Rebuild();                   // Build, if the capsule exists
    glm::vec3 CapsuleCenter() const;  // where the object's pose puts the capsule
    void FollowObject();

    glm::vec3 center_{0.0f, 1.0f, 0.0f};  // local; the default puts the object's origin at the feet
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;  // degrees
    LayerMask collideMask_ = ALL_LAYERS;
    CharacterId body_;
    PhysicsWorld* physics_ = nullptr;  // the world's physics, found once when the capsule is built
    glm::vec3 placed_{0.0f};           // capsule centre at the last placement, to notice outside moves
    bool grounded_ = false;
};

}  // namespace eng

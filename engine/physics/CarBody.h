#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Collision.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;

// A car's box: kinematic, on its object's physics layer, following the object at every fixed
// step. Each new touch with a person's proximity body or a character on a layer in the contact
// mask reaches every enabled component of this object through OnCollisionEnter, once per touch,
// with the contact points on the car. Objects already being destroyed are not reported.
class CarBody : public Component {
public:
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& localCenter);
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& localSize);
    LayerMask ContactMask() const { return contactMask_; }
    void SetContactMask(LayerMask mask);

    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;

private:
    void Build();
    void Deliver(const CarContact& contact);

    glm::vec3 center_{0.0f};
    glm::vec3 size_{2.0f, 1.5f, 4.0f};  // full local size
    LayerMask contactMask_ = 0;
    CarId body_;
    PhysicsWorld* physics_ = nullptr;  // the world's physics, found once when the body is built
    // The pose last handed to the physics by a step: a car standing still is not moved again.
    glm::vec3 placedPosition_{0.0f};
    glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool posed_ = false;
    Collision collision_;  // reused, so deliveries do not allocate after the first
};

}  // namespace eng

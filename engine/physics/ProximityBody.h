#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;

// A person as the cars see it: a sphere on its object's physics layer that follows the object at
// every fixed step. Not a Bullet object; thousands cost a grid rebuild per step. Ray casts and
// character controllers do not see it.
class ProximityBody : public Component {
public:
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& localCenter) { center_ = localCenter; }
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;

private:
    void Build();

    glm::vec3 center_{0.0f, 0.9f, 0.0f};  // local; about a person's waist
    float radius_ = 0.4f;
    ProximityId body_;
    PhysicsWorld* physics_ = nullptr;  // the world's physics, found once when the body is built
};

}  // namespace eng

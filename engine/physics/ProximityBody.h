#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsService;

// A person as the cars see it: a sphere on its object's physics layer that follows the object at
// every fixed step from its first frame on. Not a Bullet object; a move stores its centre and
// grid cell, and the cars look only at the cells around them. Ray casts and character controllers
// do not see it. The service moves every body in one pass over a list kept by body slot before the
// contact pass, so a body has no per-step hook of its own.
class ProximityBody : public Component {
public:
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& localCenter);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    friend class PhysicsService;

    void Build();

    glm::vec3 center_{0.0f, 0.9f, 0.0f};  // local; about a person's waist
    float radius_ = 0.4f;
    ProximityId body_;
    PhysicsService* service_ = nullptr;  // the world's physics, found once when the body is built
    bool started_ = false;               // follows only once started, as a fixed-step hook would
    bool following_ = false;
};

}  // namespace eng

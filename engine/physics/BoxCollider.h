#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

// A static box on its object's physics layer: buildings, roofs, ground slabs. It is placed when
// enabled, from the object's pose and world scale; a static box does not follow later moves of
// its object until Refresh().
class BoxCollider : public Component {
public:
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& localCenter);
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& localSize);
    // Places an enabled box again from the object's current pose, layer and the settings above.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();

    glm::vec3 center_{0.0f};  // local units, from the object's origin
    glm::vec3 size_{1.0f};    // full local size, each > 0
    ColliderId body_;
};

}  // namespace eng

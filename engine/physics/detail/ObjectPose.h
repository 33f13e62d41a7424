#pragma once
// World pose of a shape attached to a scene object at a local offset.
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/Transform.h"

namespace eng::physics_detail {

struct ObjectPose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;  // lossy world scale: lengths of the world matrix's axes
};

// The position is where the object's matrix puts the centre, as the cars' fixed steps place it.
inline ObjectPose PoseOf(const Transform& transform, const glm::vec3& localCenter) {
    const glm::mat4 m = transform.LocalToWorldMatrix();
    return {transform.MatrixTransformPoint(localCenter),
            transform.Rotation(),
            {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))}};
}

}  // namespace eng::physics_detail

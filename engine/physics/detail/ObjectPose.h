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

inline ObjectPose PoseOf(const Transform& transform, const glm::vec3& localCenter) {
    const glm::mat4 m = transform.LocalToWorldMatrix();
    return {glm::vec3(m * glm::vec4(localCenter, 1.0f)), transform.Rotation(),
            {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))}};
}

}  // namespace eng::physics_detail

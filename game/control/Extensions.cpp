/*
 * Tests for ground with a downward ray and measures a direction as a z angle from +y.
 */
#include "game/control/Extensions.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>  // glm::rotation

#include "engine/physics/PhysicsWorld.h"

namespace game {

bool Extensions::IsGrounded(const eng::PhysicsWorld& physics, const glm::vec3& colliderCentre, float halfHeight) {
    return physics.RayCast(colliderCentre, {0.0f, -1.0f, 0.0f}, halfHeight + 0.1f).has_value();
}

float Extensions::CalculateAngle(const eng::Transform* /*_tr*/, const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 direction = to - from;
    // Coincident points have no direction, and normalizing a zero vector would divide by zero.
    if (glm::length(direction) <= 0.0f) return 0.0f;
    const glm::quat turn = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(direction));
    const float z = eng::Transform::ToEuler(turn).z;
    // Wraps negative angles: a step toward +x is a turn of -90, returned as 270.
    return z < 0.0f ? z + 360.0f : z;
}

}  // namespace game

/*
 * Steers an agent along its path with a velocity kept from step to step. Each step derives a
 * desired velocity from the next corner, moves the kept one toward it within the acceleration
 * limit, and lets the mesh decide where the resulting move ends. Corners are passed by distance
 * here, while FollowPath is called with zero length to update the path's state.
 */
#include "engine/nav/SteeringNavAgent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/nav/NavMeshService.h"
#include "engine/nav/NavTurn.h"
#include "engine/scene/SceneObject.h"

namespace eng {
namespace {

float GroundLength(const glm::vec3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace

glm::vec3 SteeringNavAgent::DesiredVelocity(const glm::vec3& position) {
    if (!CanWalk()) return glm::vec3(0.0f);
    const glm::vec3* corner = NextCorner();
    // May pass several close corners in one step; the last is exempt, as the end has its own
    // distance below.
    while (corner && !OnLastCorner() && GroundLength(*corner - position) < pickNextCornerDistance) {
        PassCorner();
        corner = NextCorner();
    }
    if (!corner) {
        // Out of corners: the path's end, or a cut path whose next corners are read now.
        FollowPath(position, 0.0f);
        corner = NextCorner();
        if (!corner) return glm::vec3(0.0f);
    }
    const glm::vec3 toCorner{corner->x - position.x, 0.0f, corner->z - position.z};
    const float distance = GroundLength(toCorner);
    if (OnLastCorner() && distance < endReachedDistance) {
        PassCorner();
        FollowPath(position, 0.0f);  // marks the end as reached
        return glm::vec3(0.0f);
    }
    float wanted = speed;
    // With a slowdown distance of 1, an agent 0.25 from the end wants a quarter of its speed.
    if (OnLastCorner() && slowdownDistance > 0.0f) wanted *= std::min(1.0f, distance / slowdownDistance);
    return distance > 0.0f ? toCorner * (wanted / distance) : glm::vec3(0.0f);
}

void SteeringNavAgent::MovementStep(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    const glm::vec3 position = BeginStep();
    const glm::vec3 change = DesiredVelocity(position) - velocity_;
    const float most = acceleration * deltaTime;
    const float len = glm::length(change);
    // At acceleration 10 and a step of 0.02 s, a wanted change of 1 is scaled down to 0.2.
    velocity_ += len > most ? change * (most / len) : change;
    if (glm::length(velocity_) < 1e-4f) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    NavMesh& mesh = NavMeshService::Of(GetWorld()).Mesh();
    const glm::vec3 next = mesh.MoveAlongSurface(position, position + velocity_ * deltaTime);
    Place(next);
    if (enableRotation) TurnToward(GetTransform(), velocity_, rotationSpeed * deltaTime);
}

}  // namespace eng

#pragma once
#include <glm/vec3.hpp>

#include "engine/nav/NavAgent.h"

namespace eng {

// An agent that steers: it accelerates toward the next corner, cuts corners, slows down near the
// end and stays on the mesh. It has no frame hook of its own: the game calls MovementStep once a
// frame for every such agent, in its own order.
class SteeringNavAgent : public NavAgent {
public:
    float acceleration = 10.0f;   // units per second², speeding up and slowing down
    float rotationSpeed = 10.0f;  // turning, as for the interpolating agent
    bool enableRotation = true;
    float slowdownDistance = 1.0f;        // starts slowing down this far from the end
    float endReachedDistance = 0.2f;      // the end counts as reached this close
    float pickNextCornerDistance = 0.5f;  // heads for the next corner once this close to one

    // Moves the object by one step of `deltaTime` seconds.
    void MovementStep(float deltaTime);
    glm::vec3 Velocity() const { return velocity_; }

private:
    glm::vec3 DesiredVelocity(const glm::vec3& position);

    glm::vec3 velocity_{0.0f};
};

}  // namespace eng

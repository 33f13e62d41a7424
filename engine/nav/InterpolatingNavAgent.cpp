#include "engine/nav/InterpolatingNavAgent.h"

#include "engine/nav/NavTurn.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace eng {

void InterpolatingNavAgent::OnFrame() {
    const glm::vec3 from = BeginStep();
    if (!CanWalk()) return;
    const float dt = Time::DeltaTime();
    const glm::vec3 to = FollowPath(from, speed * dt);
    Place(to);
    if (enableRotation) TurnToward(GetTransform(), to - from, rotationSpeed * dt);
}

}  // namespace eng

#include "engine/nav/SimpleNavAgent.h"

#include <glm/geometric.hpp>

#include "engine/nav/NavTurn.h"
#include "engine/nav/PathRequester.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace eng {

void SimpleNavAgent::OnDestinationChanged() {
    searchDue_ = true;
}

void SimpleNavAgent::OnFrame() {
    // A destination that moves every frame is searched for once per answer, not once per frame.
    if (searchDue_ && !PathPending()) {
        searchDue_ = false;
        SearchPath();
    }
    const glm::vec3 from = BeginStep();
    if (!CanWalk()) return;
    if (stoppingDistance > 0.0f && glm::distance(from, Destination()) <= stoppingDistance) return;
    const glm::vec3 to = FollowPath(from, speed * Time::DeltaTime());
    Place(to);
    TurnToward(GetTransform(), to - from, angularSpeed * Time::DeltaTime());
}

}  // namespace eng

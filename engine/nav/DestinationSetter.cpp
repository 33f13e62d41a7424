#include "engine/nav/DestinationSetter.h"

#include "engine/nav/NavAgent.h"

namespace eng {

void DestinationSetter::OnCreate() { agent_ = GetComponent<NavAgent>(); }

void DestinationSetter::OnFrame() {
    // Most setters (the wandering people's) follow nothing: they look at no agent at all.
    SceneObject* followed = target.Get();
    if (!followed) return;
    if (!agent_) agent_ = GetComponent<NavAgent>();  // the agent may have been added later
    if (NavAgent* agent = agent_.Get()) agent->SetDestination(followed->transform.Position());
}

}  // namespace eng

#include "engine/nav/DestinationSetter.h"

#include "engine/nav/NavAgent.h"

namespace eng {

void DestinationSetter::OnCreate() { agent_ = GetComponent<NavAgent>(); }

void DestinationSetter::OnFrame() {
    if (!agent_) agent_ = GetComponent<NavAgent>();  // the agent may have been added later
    NavAgent* agent = agent_.Get();
    SceneObject* followed = target.Get();
    if (agent && followed) agent->SetDestination(followed->transform.Position());
}

}  // namespace eng

#include "engine/nav/DestinationSetter.h"

#include "engine/nav/NavAgent.h"

namespace eng {

void DestinationSetter::SetTarget(SceneObject* target) {
    target_ = target;
    SetFrameHookIdle(!target);
}

void DestinationSetter::OnCreate() {
    agent_ = GetComponent<NavAgent>();
    SetFrameHookIdle(!target_);
}

void DestinationSetter::OnFrame() {
    SceneObject* followed = target_.Get();
    if (!followed) {  // gone: nothing to follow until a new target is set
        SetFrameHookIdle(true);
        return;
    }
    if (!agent_) agent_ = GetComponent<NavAgent>();  // the agent may have been added later
    if (NavAgent* agent = agent_.Get()) agent->SetDestination(followed->transform.Position());
}

}  // namespace eng

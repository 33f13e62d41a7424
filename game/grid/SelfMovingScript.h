#pragma once
#include "engine/nav/SimpleNavAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Keeps its object following `target` over the navigation mesh: every frame it sets the agent on
// its own object (taken when the scene starts) to head for the target's position.
class SelfMovingScript : public eng::Component {
public:
    eng::Ref<eng::SceneObject> target;    // from the scene data; nothing happens while empty
    eng::Ref<eng::SimpleNavAgent> agent;  // the agent on this object

    void OnStart() override { agent = GetComponent<eng::SimpleNavAgent>(); }
    void OnFrame() override {
        if (target && agent) agent->SetDestination(target->transform.Position());
    }
};

}  // namespace game

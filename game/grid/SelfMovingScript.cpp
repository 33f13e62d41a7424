/*
 * At the start takes the first component on its object that is a DestinationAgent, then hands it
 * the target's current position every frame.
 */
#include "game/grid/SelfMovingScript.h"

namespace game {

void SelfMovingScript::OnStart() {
    for (const auto& c : Object().Components()) {
        if (auto* found = dynamic_cast<DestinationAgent*>(c.get())) {
            agent = found;
            agentComponent_ = c.get();
            return;
        }
    }
}

void SelfMovingScript::OnFrame() {
    if (!target || !agentComponent_) return;
    agent->SetDestination(target->transform.Position());
}

}  // namespace game

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class NPCManager;

// Every frame, switches each bot leader's "Running" flag by whether its agent has a speed.
class LeadersAnimatorControllerManager : public eng::Component {
public:
    void OnCreate() override;
    void OnFrame() override;

private:
    eng::Ref<NPCManager> npcManager;
};

}  // namespace game

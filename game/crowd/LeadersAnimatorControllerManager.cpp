/*
 * Looks up the world's NPCManager once at creation, then each frame calls CheckSpeed on the
 * leaders still present in its list.
 */
#include "game/crowd/LeadersAnimatorControllerManager.h"

#include "engine/scene/World.h"
#include "game/crowd/NPCManager.h"

namespace game {

void LeadersAnimatorControllerManager::OnCreate() {
    npcManager = GetWorld().FindFirstOfType<NPCManager>();
}

void LeadersAnimatorControllerManager::OnFrame() {
    if (!npcManager) return;
    for (auto& leader : npcManager->teamLeaders)
        if (leader) leader->CheckSpeed();
}

}  // namespace game

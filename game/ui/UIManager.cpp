/*
 * Keeps the texts and colour of the latest kill notice, passes each notice to a listener, and ends
 * the peace time once its clock has run out.
 */
#include "game/ui/UIManager.h"

#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"

namespace game {

// The panels these open arrive with the screens.
void UIManager::ShowRate() {}
void UIManager::ShowRoulete() {}
void UIManager::UpdateTimerText() {}
void UIManager::HideRouleteButton() {}

void UIManager::ShowDieInformation(const std::string& _killerName, const std::string& _victimName,
                                   const glm::vec4& _color) {
    dieInformText = _killerName + " Kill";
    dieInformationKillerName = _victimName;
    dieInformationKillerColor = _color;
    // The fields are set first, so the listener already sees this notice in them. Calling an empty
    // std::function would throw, hence the test.
    if (onKillNotice) onKillNotice(_killerName, _victimName);
}

void UIManager::ShieldTimerUpdate() {
    GameManager* manager = GameManager::Instance();
    // In SOLO the flag is left as it is.
    if (!manager->invulnerbability || GameStatManager::Instance()->currentGameType == enGameType::SOLO) return;
    if (manager->invulnerabilityTime <= 0.0f) manager->invulnerbability = false;
}

}  // namespace game

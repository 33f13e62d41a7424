/*
 * Helpers for the debug grid: one moves its object beside the player's team once a match is
 * running, the other records the joystick background's place at start and puts it back on request.
 */
#include "game/scene/DebugGridAids.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/control/JoysticController.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/Team.h"

namespace game {

void GridWalkerBesidePlayer::OnFrame() {
    if (placed_ || GameStatManager::Instance()->curGameState != enGameState::GAME) return;
    const Team* player = GameManager::Instance()->playerTeam.Get();
    if (player == nullptr) return;
    // Set only once a team is found, so until then each frame tries again.
    placed_ = true;
    GetTransform().SetPosition(player->GetTransform().Position() + glm::vec3(BESIDE, 0.0f, 0.0f));
}

void JoystickRest::OnStart() {
    const JoysticController* joystick = GetWorld().FindFirstOfType<JoysticController>();
    if (joystick == nullptr || !joystick->ImgBg) return;
    background_ = joystick->ImgBg->Rect();
    if (background_) rest_ = background_->anchoredPosition;
}

void JoystickRest::Restore() {
    if (background_) background_->anchoredPosition = rest_;
}

}  // namespace game

/*
 * Eases the camera toward the target plus an offset during a match, and rescales that offset with
 * the team's size.
 */
#include "game/control/CameraController.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/control/CameraZoom.h"
#include "game/core/GameStatManager.h"

namespace game {

void CameraController::OnStart() {
    saveStartOffset = offset;
}

void CameraController::OnFrame() {
    if (GameStatManager::Instance()->curGameState != enGameState::GAME || !target) return;
    const glm::vec3 desired = target->transform.Position() + offset;
    GetTransform().SetPosition(CameraFollowStep(GetTransform().Position(), desired, eng::Time::DeltaTime(), smooth));
}

void CameraController::CameraSizeUpdate() {
    const std::optional<int> size = playerTeamSize ? playerTeamSize() : std::nullopt;
    if (!size) return;
    // Scales the saved offset, not the current one, so steps never compound: (0, 2, -5) at factor
    // 1.3 gives (0, 2.6, -6.5).
    if (std::optional<float> factor = CameraZoomFactor(*size, sizeOffset)) offset = saveStartOffset * *factor;
}

}  // namespace game

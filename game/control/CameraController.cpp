#include "game/control/CameraController.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/control/CameraZoom.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/Team.h"

namespace game {

void CameraController::OnCreate() {
    if (target && target->transform.Parent()) playerTeam = target->transform.Parent()->Object().GetComponent<Team>();
}

void CameraController::OnStart() {
    saveStartOffset = offset;
}

void CameraController::OnFrame() {
    if (GameStatManager::Instance()->curGameState != enGameState::GAME || !target) return;
    const glm::vec3 desired = target->transform.Position() + offset;
    GetTransform().SetPosition(CameraFollowStep(GetTransform().Position(), desired, eng::Time::DeltaTime(), smooth));
}

void CameraController::CameraSizeUpdate() {
    if (!playerTeam) return;
    if (std::optional<float> factor = CameraZoomFactor(playerTeam->TeamCount(), sizeOffset))
        offset = saveStartOffset * *factor;
}

}  // namespace game

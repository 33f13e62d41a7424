#include "game/control/PlayerMove.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/control/JoysticController.h"
#include "game/control/RunningFlag.h"
#include "game/core/GameStatManager.h"

namespace game {

void PlayerMove::OnStart() {
    if (eng::Transform* gfx = GetTransform().Find("PlayerGFX")) {
        playerGFX = &gfx->Object();
        anim = gfx->Object().GetComponent<eng::Animator>();
    }
    characterController = GetComponent<eng::CharacterController>();
}

void PlayerMove::OnFrame() {
    if (GameStatManager::Instance()->curGameState != enGameState::GAME) return;

    // Without a joystick in the scene the platform axes still steer.
    const JoysticController* joystick = JoysticController::Instance.Get();
    const float h = joystick ? joystick->Horizontal() : eng::Input::GetAxis("Horizontal");
    const float v = joystick ? joystick->Vertical() : eng::Input::GetAxis("Vertical");

    eng::Transform& self = GetTransform();
    moveVector = self.Rotation() * glm::vec3(h, 0.0f, v);
    moveVector *= moveSpeed;
    if (anim) anim->SetBool(RUNNING, glm::dot(moveVector, moveVector) > 0.0f);

    if (characterController) {
        // The vertical speed starts from zero every frame: a constant fall, no acceleration.
        if (!characterController->IsGrounded()) moveVector.y += -FALL_SPEED;
        characterController->Move(moveVector * eng::Time::DeltaTime());
    }

    // The offset is in world axes; equal points leave the facing as it was.
    if (playerGFX) playerGFX->transform.LookAt(self.Position() + glm::vec3(h, 0.0f, v));
}

}  // namespace game

#pragma once
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// Walks the player's leader from the joystick's two axes while a match runs: through the
// character controller, with a constant fall speed off the ground, and turns the model child
// "PlayerGFX" toward the input. The leader's root is never rotated.
class PlayerMove : public eng::Component {
public:
    static constexpr float FALL_SPEED = 9.8f;  // units per second, not accelerated

    float moveSpeed = 0.0f;                // units per second; scene data; the crowd paces on it
    eng::Ref<eng::SceneObject> playerGFX;  // child "PlayerGFX", taken at scene start
    eng::Ref<eng::Animator> anim;          // on playerGFX
    eng::Ref<eng::CharacterController> characterController;
    glm::vec3 moveVector{0.0f};  // this frame's velocity

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game

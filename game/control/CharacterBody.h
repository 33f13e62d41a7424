#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace game {

// A walking body that moves its object: the character controller the player's leader carries.
class CharacterBody : public eng::Component {
public:
    // Moves by DISPLACEMENT (world units), resolving collisions and steps; the object follows.
    virtual void Move(const glm::vec3& displacement) = 0;
    // Whether the last move ended on the ground.
    virtual bool IsGrounded() const = 0;
};

}  // namespace game

#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class RectTransform;
}

namespace game {

// With the debug grid, the walker waits beside the player's leader when a match starts: the
// camera follows the leader, so the walker and its walks stay in view.
class GridWalkerBesidePlayer : public eng::Component {
public:
    static constexpr float BESIDE = 4.0f;  // world units along x from the leader: one grid cell

    void OnFrame() override;

private:
    bool placed_ = false;  // once a match
};

// With the debug grid, a click belongs to the walker: the floating joystick, which the press
// moved under the pointer, goes back to where it rests, so it does not hide the walk.
class JoystickRest : public eng::Component {
public:
    void OnStart() override;
    // Puts the joystick back where it stood when the scene started.
    void Restore();

private:
    eng::Ref<eng::RectTransform> background_;
    glm::vec3 rest_{0.0f};
};

}  // namespace game

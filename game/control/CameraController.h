#pragma once
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// On the main camera: keeps it at `offset` from a point on the player's leader, following
// smoothly while a match runs, and moves it back along that line as the player's crowd grows.
// Only the position changes; the rotation is the scene's.
class CameraController : public eng::Component {
public:
    eng::Ref<eng::SceneObject> target;    // the followed point: a child of the player's leader
    float smooth = 5.0f;                  // follow rate: per frame, deltaTime × smooth of the distance
    glm::vec3 offset{0.0f, 2.0f, -5.0f};  // camera position relative to target, world axes
    // The player's team size: wired by the scene to the team on target's parent; none while
    // there is no such team.
    std::function<std::optional<int>()> playerTeamSize;
    float sizeOffset = 1.0f;          // scene data: base zoom factor from 11 members on
    glm::vec3 saveStartOffset{0.0f};  // offset as the scene started; every step scales it

    // Recomputes `offset` from the player team's size; the team calls it on each membership change.
    void CameraSizeUpdate();

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game

#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {
class Team;
class NPCManager;
}  // namespace game

namespace app {

// Steers the player's leader through the "Horizontal" and "Vertical" axes, as a player with a
// keyboard would: toward the nearest neutral person or smaller crowd, away from bigger crowds
// close by, and out of corners when stuck against a building.
class Autopilot : public eng::Component {
public:
    float fleeRadius = 12.0f;  // bigger crowds nearer than this are avoided
    float chaseRadius = 40.0f;

    void OnFrame() override;
    void OnDisable() override;

private:
    glm::vec3 ChooseHeading(const game::Team& player, const game::NPCManager& npcs) const;
    void Steer(const glm::vec3& heading);

    eng::Ref<game::NPCManager> npcManager;  // found once per scene
    glm::vec3 lastPosition{0.0f};
    float stuckTime = 0.0f;
    float detourTime = 0.0f;
    glm::vec3 detour{0.0f};
};

}  // namespace app

#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class NPCRules;
class NPCComponent;
class NPCManager;
class Team;

// The neutral population and the leaders' placement: people made at random nodes of the
// navigation mesh up to the manager's target, their wandering step, the match start's diagonal
// of leaders, and people made straight into a team (the test keys).
class NPCPopulation {
public:
    explicit NPCPopulation(NPCManager& crowd) : crowd_(crowd) {}

    // Takes the parent of the people made ("NpcParent" under the manager).
    void OnCreate();
    // Takes the navigation graph's tiles.
    void OnStart();

    // Makes the neutral people missing from the manager's target.
    void SpawnNeutral();
    // One wandering step for every neutral person.
    void SetRandomDestination();
    // Places the leaders on a diagonal from one random spawn point; in a solo match the rules
    // drop every bot team instead.
    void LeadersSpawn(NPCRules& rules);
    // Makes a person at `position` and has `team` take it in.
    void AddPersonTo(Team& team, const glm::vec3& position);

private:
    // A random node of a random tile with nodes, in world units; false when the graph has none.
    bool RandomNodePosition(glm::vec3& out) const;
    NPCComponent* MakePerson(const glm::vec3& position);

    NPCManager& crowd_;
    eng::Ref<eng::SceneObject> npcsParent_;
    const std::vector<eng::NavTile>* tiles_ = nullptr;
    bool tilesHaveNodes_ = false;
};

}  // namespace game

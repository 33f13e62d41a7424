#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// What SelfMovingScript needs of a navigation agent: a destination to head for.
class DestinationAgent {
public:
    virtual ~DestinationAgent() = default;
    virtual void SetDestination(const glm::vec3& destination) = 0;
};

// Keeps its object following `target` over the navigation mesh: every frame it sets the agent on
// its own object (taken when the scene starts) to head for the target's position.
class SelfMovingScript : public eng::Component {
public:
    eng::Ref<eng::SceneObject> target;  // from the scene data; nothing happens while empty

    void OnStart() override;
    void OnFrame() override;

private:
    eng::Ref<eng::Component> agentComponent_;  // tests empty once the agent is removed
    DestinationAgent* agent = nullptr;
};

}  // namespace game

#pragma once
// The navigation pieces the crowd asks of the engine: an agent that walks a path at its `speed`,
// the component that requests its paths, a destination setter that follows a target, a steering
// agent whose step the game drives, and the tiles of the active navigation graph.
// Interim stand-ins until the engine's agents land; the crowd code only names the aliases below.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavTypes.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldService.h"

namespace game::seam {

// Walks straight toward `destination` at `speed` once a path has been asked for.
class InterpolatingNavAgent : public eng::Component {
public:
    float speed = 3.5f;  // units per second
    glm::vec3 destination{0.0f};

    bool PathPending() const { return false; }
    bool HasPath() const { return hasPath_; }
    bool ReachedEndOfPath() const { return reached_; }
    void SearchPath() {
        hasPath_ = true;
        reached_ = false;
    }
    // Puts the agent at p; with clearPath the current path is dropped.
    void Teleport(const glm::vec3& p, bool clearPath = true) {
        GetTransform().SetPosition(p);
        if (clearPath) hasPath_ = reached_ = false;
    }
    void OnFrame() override;

private:
    bool hasPath_ = false;
    bool reached_ = false;
};

// Asks paths for the agent on its object.
class PathRequester : public eng::Component {};

// Makes the agent's destination the target's position every frame.
class DestinationSetter : public eng::Component {
public:
    eng::Ref<eng::SceneObject> target;
    void OnFrame() override {
        if (!target) return;
        if (auto* agent = GetComponent<InterpolatingNavAgent>()) agent->destination = target->transform.Position();
    }
};

// An agent that moves only when the game runs its step.
class SteeringNavAgent : public eng::Component {
public:
    void MovementStep() {}
};

// Holds the active navigation graph's tiles.
class NavTilesService : public eng::WorldService {
public:
    std::vector<eng::NavTile> tiles;
};

inline const std::vector<eng::NavTile>* ActiveNavTiles(eng::World& world) {
    auto* service = world.GetService<NavTilesService>();
    return service ? &service->tiles : nullptr;
}

}  // namespace game::seam

namespace game {
using seam::ActiveNavTiles;
using seam::DestinationSetter;
using seam::InterpolatingNavAgent;
using seam::PathRequester;
using seam::SteeringNavAgent;
}  // namespace game

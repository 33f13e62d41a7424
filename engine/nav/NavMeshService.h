#pragma once
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldService.h"

namespace eng {

class PathRequester;
class World;

// The navigation mesh of a world's scene and the queue of path requests made against it. A
// request made during a frame is answered at the start of the next one, in the order asked, so a
// run is the same for the same seed however long the searches take.
class NavMeshService : public WorldService {
public:
    // The world's service, added on first use.
    static NavMeshService& Of(World& world);
    // The current world's service; null when there is no current world.
    static NavMeshService* Current();

    // Builds the scene's mesh (see NavMesh::Build); the game/scene builder calls it at load.
    NavBuildResult Build(const NavBuildInput& input, const NavBuildSettings& settings = {});
    NavMesh& Mesh() { return mesh_; }

    // Queues a requester's pending request. A requester is queued once however often it asks.
    void Enqueue(PathRequester& requester);
    std::size_t QueuedCount() const { return queue_.size(); }

    void OnFrameBegin() override;
    void OnSceneUnloaded() override { queue_.clear(); }

private:
    NavMesh mesh_;
    std::vector<Ref<PathRequester>> queue_;
    std::vector<Ref<PathRequester>> working_;  // the queue being answered; both keep their capacity
    bool warnedNoMesh_ = false;
};

}  // namespace eng

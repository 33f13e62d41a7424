#pragma once
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldService.h"

namespace eng {

class World;

// A component with a path request for the service to answer. The service knows requests only
// by this, so what asks for paths (PathRequester) depends on the service and not the other way.
class QueuedPathRequest : public Component {
public:
    // The cache lines of the request itself that answering it reads, loaded a few requests
    // ahead; a request type checks that it fits in them.
    static constexpr int FOOTPRINT_LINES = 9;

    // Answers the request against `mesh`; one cancelled while queued does nothing.
    virtual void Process(NavMesh& mesh) = 0;
    // Starts loading what Process reads besides the request itself.
    virtual void PrefetchRequest() const = 0;
};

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

    // Queues a pending request. A requester is queued once however often it asks.
    void Enqueue(QueuedPathRequest& request);
    std::size_t QueuedCount() const { return queue_.size(); }

    void OnFrameBegin() override;
    void OnSceneUnloaded() override { queue_.clear(); }

private:
    NavMesh mesh_;
    std::vector<Ref<QueuedPathRequest>> queue_;
    std::vector<Ref<QueuedPathRequest>> working_;  // the queue being answered; both keep their capacity
    bool warnedNoMesh_ = false;
};

}  // namespace eng

#include "engine/nav/NavMeshService.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace eng {

NavMeshService& NavMeshService::Of(World& world) {
    if (NavMeshService* found = world.GetService<NavMeshService>()) return *found;
    return world.AddService<NavMeshService>();
}

NavMeshService* NavMeshService::Current() {
    World* world = World::CurrentOrNull();
    return world ? &Of(*world) : nullptr;
}

NavBuildResult NavMeshService::Build(const NavBuildInput& input, const NavBuildSettings& settings) {
    NavBuildResult result = mesh_.Build(input, settings);
    if (result.ok) {
        Log::Info("nav", "navigation mesh built: " + std::to_string(result.tileCount) + " tiles, " +
                             std::to_string(result.nodeCount) + " nodes, " +
                             std::to_string(static_cast<int>(result.buildMilliseconds)) + " ms");
        warnedNoMesh_ = false;
    } else {
        Log::Error("nav", result.error);
    }
    return result;
}

void NavMeshService::Enqueue(QueuedPathRequest& request) {
    queue_.emplace_back(&request);
}

void NavMeshService::OnFrameBegin() {
    if (queue_.empty()) return;
    if (!mesh_.IsBuilt() && !warnedNoMesh_) {
        Log::Warning("nav", "paths were asked for but no navigation mesh is built");
        warnedNoMesh_ = true;
    }
    working_.swap(queue_);
    // The requesters lie scattered on the heap, each with its object's pose and its corridor's
    // state elsewhere again: load a requester a few places ahead, and the pose and state of one
    // half as far, so the loads overlap instead of each waiting on the last.
    constexpr std::size_t AHEAD = 4;
    const std::size_t count = working_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * AHEAD < count) working_[i + 2 * AHEAD].Prefetch(QueuedPathRequest::FOOTPRINT_LINES);
        if (i + AHEAD < count)
            if (const QueuedPathRequest* ahead = working_[i + AHEAD].Get()) ahead->PrefetchRequest();
        if (QueuedPathRequest* r = working_[i].Get()) r->Process(mesh_);
    }
    working_.clear();
}

}  // namespace eng

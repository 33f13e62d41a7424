#include "engine/nav/NavMeshService.h"

#include "engine/nav/PathRequester.h"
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

void NavMeshService::Enqueue(PathRequester& requester) { queue_.emplace_back(&requester); }

void NavMeshService::OnFrameBegin() {
    if (queue_.empty()) return;
    if (!mesh_.IsBuilt() && !warnedNoMesh_) {
        Log::Warning("nav", "paths were asked for but no navigation mesh is built");
        warnedNoMesh_ = true;
    }
    working_.swap(queue_);
    for (const Ref<PathRequester>& requester : working_) {
        if (PathRequester* r = requester.Get()) r->Process(mesh_);
    }
    working_.clear();
}

}  // namespace eng

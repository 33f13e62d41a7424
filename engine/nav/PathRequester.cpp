/*
 * Answers path requests from the object's position, either queued through the world's service or
 * at once, and both ways store the status and path and count the answer.
 */
#include "engine/nav/PathRequester.h"

#include "engine/nav/NavMeshService.h"
#include "engine/scene/World.h"

namespace eng {

void PathRequester::StartPath(const glm::vec3& end) {
    end_ = end;
    // Already queued: Process reads end_ when it runs, so the new end suffices.
    if (pending_) return;
    pending_ = true;
    Service().Enqueue(*this);
}

enPathStatus PathRequester::FindPathNow(const glm::vec3& end) {
    end_ = end;
    pending_ = false;
    status_ = corridor_.Request(Service().Mesh(), GetTransform().Position(), end_, path_);
    ++answers_;
    return status_;
}

NavMeshService& PathRequester::Service() {
    if (!service_) service_ = &NavMeshService::Of(GetWorld());
    return *service_;
}

void PathRequester::Process(NavMesh& mesh) {
    if (!pending_) return;  // cancelled while queued
    pending_ = false;
    status_ = corridor_.Request(mesh, GetTransform().Position(), end_, path_);
    ++answers_;
}

}  // namespace eng

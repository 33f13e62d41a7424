#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/nav/NavCorridor.h"
#include "engine/nav/NavMeshService.h"
#include "engine/nav/NavTypes.h"

namespace eng {

// Finds paths for the agent on its object, from the object's position, and keeps the agent's
// corridor so that asking again toward the same destination is cheap. Requests are answered by
// the world's NavMeshService at the start of the next frame.
class PathRequester final : public QueuedPathRequest {
public:
    // Asks for a path to `end`; a request still pending is replaced (it keeps its place in line).
    void StartPath(const glm::vec3& end);
    // Answers at once; agents use it to read further corners of a long path.
    enPathStatus FindPathNow(const glm::vec3& end);
    void CancelPath() { pending_ = false; }
    // Forgets the corridor, so the next request searches the mesh anew (after a teleport).
    void ResetCorridor() { corridor_.Reset(); }

    bool IsPending() const { return pending_; }
    // The last answer: its status, path and how many answers there have been so far.
    enPathStatus Status() const { return status_; }
    const NavPath& Path() const { return path_; }
    uint32_t AnswerCount() const { return answers_; }
    const glm::vec3& End() const { return end_; }
    NavCorridor& Corridor() { return corridor_; }

    // Called by NavMeshService for a queued request.
    void Process(NavMesh& mesh) override;
    // Starts loading what Process reads besides the requester: the object's pose and the corridor.
    void PrefetchRequest() const override {
        GetTransform().PrefetchPose();
        corridor_.PrefetchState();
    }

    void OnDisable() override { CancelPath(); }

private:
    // The world's service, looked up on first use: a world keeps its services as long as it has
    // objects.
    NavMeshService& Service();

    // What asking touches first, so that it lies on the requester's first two lines; the path
    // is read only when an answer is taken.
    bool pending_ = false;
    enPathStatus status_ = enPathStatus::NO_MESH;
    uint32_t answers_ = 0;
    glm::vec3 end_{0.0f};
    NavMeshService* service_ = nullptr;
    NavPath path_;
    NavCorridor corridor_;
};

// The service loads this much of a queued requester ahead of answering it: its answer state
// comes first, its corridor last.
static_assert(sizeof(PathRequester) <= QueuedPathRequest::FOOTPRINT_LINES * 64);

}  // namespace eng

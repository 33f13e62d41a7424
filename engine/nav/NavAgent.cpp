#include "engine/nav/NavAgent.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/nav/PathRequester.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// A position further than this from where the agent left it was moved by someone else.
constexpr float MOVED_ELSEWHERE = 1e-3f;

}  // namespace

void NavAgent::OnCreate() {
    PathRequester* requester = GetComponent<PathRequester>();
    requester_ = requester ? requester : Object().AddComponent<PathRequester>();
    placed_ = GetTransform().Position();
}

void NavAgent::SetDestination(const glm::vec3& destination) {
    if (destination == destination_) return;
    destination_ = destination;
    OnDestinationChanged();
}

bool NavAgent::HasDestination() const {
    return std::isfinite(destination_.x) && std::isfinite(destination_.y) && std::isfinite(destination_.z);
}

void NavAgent::SearchPath() {
    PathRequester* requester = requester_.Get();
    if (!requester || !HasDestination()) return;
    lastSearch_ = Time::TimeSinceStart();
    requester->StartPath(destination_);
}

bool NavAgent::PathPending() const {
    const PathRequester* requester = requester_.Get();
    return requester && requester->IsPending();
}

void NavAgent::Teleport(const glm::vec3& position, bool clearPath) {
    GetTransform().SetPosition(position);
    placed_ = position;
    PathRequester* requester = requester_.Get();
    if (requester) requester->ResetCorridor();
    if (!clearPath) {
        Replan();
        return;
    }
    if (requester) {
        requester->CancelPath();
        seenAnswers_ = requester->AnswerCount();  // an answer for the old place is not taken
    }
    hasPath_ = false;
    reachedEnd_ = false;
    stale_ = false;
    corner_ = 0;
}

void NavAgent::Place(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    placed_ = position;
}

glm::vec3 NavAgent::BeginStep() {
    const glm::vec3 here = GetTransform().Position();
    PathRequester* requester = requester_.Get();
    if (!requester) return here;
    // Most frames the object stands exactly where this agent put it: no distance to take.
    if (here != placed_ && glm::distance(here, placed_) > MOVED_ELSEWHERE) {
        // Moved by the game (a leader put in a member's place): carry on from there.
        requester->ResetCorridor();
        placed_ = here;
        if (hasPath_) Replan();
    }
    if (canSearch && HasDestination() && !requester->IsPending() && Time::TimeSinceStart() - lastSearch_ >= repathRate)
        SearchPath();
    TakeAnswer(*requester);
    return here;
}

void NavAgent::Replan() {
    if (!HasDestination()) return;
    SearchPath();
    stale_ = true;
}

bool NavAgent::CanWalk() const { return canMove && hasPath_ && !reachedEnd_ && !(stale_ && PathPending()); }

void NavAgent::TakeAnswer(const PathRequester& requester) {
    if (requester.AnswerCount() == seenAnswers_) return;
    seenAnswers_ = requester.AnswerCount();
    stale_ = false;
    corner_ = 0;
    hasPath_ = PathFound(requester.Status());
    reachedEnd_ = hasPath_ && requester.Path().corners.empty() && requester.Path().complete;
}

const glm::vec3* NavAgent::NextCorner() const {
    const PathRequester* requester = requester_.Get();
    if (!hasPath_ || !requester) return nullptr;
    const auto& corners = requester->Path().corners;
    return corner_ < static_cast<int>(corners.size()) ? &corners[static_cast<size_t>(corner_)] : nullptr;
}

bool NavAgent::OnLastCorner() const {
    const PathRequester* requester = requester_.Get();
    return requester && requester->Path().complete &&
           corner_ + 1 >= static_cast<int>(requester->Path().corners.size());
}

void NavAgent::ReadFurther(const glm::vec3& position) {
    PathRequester* requester = requester_.Get();
    if (!requester) return;
    if (requester->Path().complete) {
        reachedEnd_ = true;
        return;
    }
    // The path was cut after a few corners: read the next ones from the corridor at once.
    Place(position);
    requester->FindPathNow(requester->End());
    TakeAnswer(*requester);
}

glm::vec3 NavAgent::FollowPath(glm::vec3 position, float distance) {
    // Two rounds at most: the corners in hand, then those read further.
    for (int round = 0; round < 2 && hasPath_ && !reachedEnd_; ++round) {
        const PathRequester* requester = requester_.Get();
        if (!requester) break;
        const auto& corners = requester->Path().corners;
        for (; corner_ < static_cast<int>(corners.size()); PassCorner()) {
            const glm::vec3& corner = corners[static_cast<size_t>(corner_)];
            const float d = glm::distance(position, corner);
            if (d > distance) return position + (corner - position) * (distance / d);
            position = corner;
            distance -= d;
        }
        ReadFurther(position);
    }
    return position;
}

}  // namespace eng

#include "engine/nav/NavAgent.h"

#include <algorithm>

#include <glm/geometric.hpp>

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

void NavAgent::SearchPath() {
    PathRequester* requester = requester_.Get();
    if (!requester || !HasDestination()) return;
    lastSearch_ = Time::TimeSinceStart();
    requester->StartPath(destination_);
    awaiting_ = true;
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
        awaiting_ = false;
    }
    hasPath_ = false;
    reachedEnd_ = false;
    stale_ = false;
    corner_ = 0;
}

void NavAgent::NoticeMove(const glm::vec3& here, PathRequester& requester) {
    if (!(glm::distance(here, placed_) > MOVED_ELSEWHERE)) return;
    // Moved by the game (a leader put in a member's place): carry on from there.
    requester.ResetCorridor();
    placed_ = here;
    if (hasPath_) Replan();
}

void NavAgent::Replan() {
    if (!HasDestination()) return;
    SearchPath();
    stale_ = true;
}

void NavAgent::Collect(const PathRequester& requester) {
    if (requester.AnswerCount() != seenAnswers_)
        TakeAnswer(requester);
    else if (!requester.IsPending())
        awaiting_ = false;  // cancelled: no answer is coming
}

void NavAgent::TakeAnswer(const PathRequester& requester) {
    if (requester.AnswerCount() == seenAnswers_) return;
    seenAnswers_ = requester.AnswerCount();
    awaiting_ = requester.IsPending();  // asked again before this answer was taken
    stale_ = false;
    corner_ = 0;
    hasPath_ = PathFound(requester.Status());
    const auto& corners = requester.Path().corners;
    pathCorners_ = static_cast<uint8_t>(corners.size());
    for (int i = 0; i < std::min<int>(pathCorners_, HELD_CORNERS); ++i) held_[i] = corners[static_cast<size_t>(i)];
    reachedEnd_ = hasPath_ && corners.empty() && requester.Path().complete;
}

const glm::vec3* NavAgent::NextCorner() const {
    const PathRequester* requester = requester_.Get();
    if (!hasPath_ || !requester) return nullptr;
    const auto& corners = requester->Path().corners;
    return corner_ < static_cast<int>(corners.size()) ? &corners[static_cast<size_t>(corner_)] : nullptr;
}

bool NavAgent::OnLastCorner() const {
    const PathRequester* requester = requester_.Get();
    return requester && requester->Path().complete && corner_ + 1 >= static_cast<int>(requester->Path().corners.size());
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

}  // namespace eng

#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/PathRequester.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

namespace eng {

// What every navigation agent shares: a destination, a path asked of the PathRequester on the
// same object (added when missing), the path state the game reads, and teleporting. Subclasses
// decide how the object moves along the path.
class NavAgent : public Component {
public:
    bool canSearch = true;    // asks for a new path every `repathRate` seconds on its own
    bool canMove = true;      // false: keeps its path but stands still
    float speed = 3.5f;       // units per second
    float repathRate = 0.5f;  // seconds between two automatic searches

    glm::vec3 Destination() const { return destination_; }
    void SetDestination(const glm::vec3& destination);
    bool HasDestination() const {
        return std::isfinite(destination_.x) && std::isfinite(destination_.y) && std::isfinite(destination_.z);
    }

    // Asks for a path from here to the destination; answered next frame (PathPending until then).
    void SearchPath();
    bool PathPending() const;
    // Starts loading what asking reads of the requester (its first two lines), for loops that ask
    // for many agents' paths; only a hint, and the agent itself must be loaded already.
    void PrefetchSearch() const { requester_.Prefetch(2); }
    bool HasPath() const { return hasPath_; }
    // The agent stands at the end of its path (of a partial path, too: the nearest reachable point).
    bool ReachedEndOfPath() const { return hasPath_ && reachedEnd_; }
    // Puts the object at `position` at once. With clearPath the path and any pending search go.
    void Teleport(const glm::vec3& position, bool clearPath = true);

    void OnCreate() override;

protected:
    // Start of every movement step: notices a move made by someone else, asks for paths when due
    // and takes a new answer. Returns where the object stands (the step does not move it).
    glm::vec3 BeginStep();
    // Whether the agent has corners to walk that belong to where it stands.
    bool CanWalk() const;
    // Walks up to `distance` along the path's corners from `position`; returns the new position
    // and reads further corners when a cut path runs out.
    glm::vec3 FollowPath(glm::vec3 position, float distance);
    // The corner the agent is heading for, or null when none is left.
    const glm::vec3* NextCorner() const;
    bool OnLastCorner() const;
    void PassCorner() { ++corner_; }
    // Records where this agent put its object, so BeginStep can tell a move by someone else.
    void Place(const glm::vec3& position);
    virtual void OnDestinationChanged() {}

    PathRequester* Requester() const { return requester_.Get(); }
    // The requester as held, for hints that must not wait on telling whether it is alive.
    const Ref<PathRequester>& RequesterRef() const { return requester_; }

private:
    // The parts of a step that run in few frames, out of line: a move by someone else, and the
    // corners read further when a cut path runs out.
    void NoticeMove(const glm::vec3& here, PathRequester& requester);
    // Takes a new answer if one came; otherwise stops awaiting one when none is asked for any more.
    void Collect(const PathRequester& requester);
    void TakeAnswer(const PathRequester& requester);
    // Asks for a path from a new place; the old corners are not walked until it comes.
    void Replan();
    void ReadFurther(const glm::vec3& position);

    // An interpolating walker is two cache lines, which the frame walk loads ahead of it: the
    // settings above and the state below fill the component's first 128 bytes, in an order
    // that leaves little padding (the settings' bools take the rest of the component's last
    // word), with the turning settings of InterpolatingNavAgent after them.
    glm::vec3 placed_{0.0f};
    bool hasPath_ = false;
    bool reachedEnd_ = false;
    bool stale_ = false;     // moved away from the path's start; a new path is pending
    bool awaiting_ = false;  // asked for a path whose answer is not taken yet
    double lastSearch_ = -1e9;
    Ref<PathRequester> requester_;
    // The first corner of the path taken, copied from the answer: most walking frames head for
    // it and read it here instead of in the requester, which they then need not load at all.
    static constexpr int HELD_CORNERS = 1;
    glm::vec3 held_[HELD_CORNERS];
    glm::vec3 destination_{std::numeric_limits<float>::infinity()};
    uint32_t seenAnswers_ = 0;
    uint8_t corner_ = 0;
    uint8_t pathCorners_ = 0;  // corners of the path taken, at most NavPath::MAX_CORNERS
};

// The step's every-frame parts are inline: a walker's frame is a few of them in a row.

inline bool NavAgent::PathPending() const {
    const PathRequester* requester = requester_.Get();
    return requester && requester->IsPending();
}

inline glm::vec3 NavAgent::BeginStep() {
    const glm::vec3 here = GetTransform().Position();
    PathRequester* requester = requester_.Get();
    if (!requester) return here;
    // Most frames the object stands exactly where this agent put it: no distance to take.
    if (here != placed_) NoticeMove(here, *requester);
    // The agent's own clock first: the requester is read only when a search is due or an
    // answer may have come.
    if (canSearch && Time::TimeSinceStart() - lastSearch_ >= repathRate && HasDestination() && !requester->IsPending())
        SearchPath();
    if (awaiting_) Collect(*requester);
    return here;
}

inline bool NavAgent::CanWalk() const {
    return canMove && hasPath_ && !reachedEnd_ && !(stale_ && PathPending());
}

inline void NavAgent::Place(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    placed_ = position;
}

inline glm::vec3 NavAgent::FollowPath(glm::vec3 position, float distance) {
    // Two rounds at most: the corners in hand, then those read further.
    for (int round = 0; round < 2 && hasPath_ && !reachedEnd_; ++round) {
        const PathRequester* requester = requester_.Get();
        if (!requester) break;
        for (; corner_ < pathCorners_; PassCorner()) {
            const glm::vec3& corner =
                corner_ < HELD_CORNERS ? held_[corner_] : requester->Path().corners[static_cast<size_t>(corner_)];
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

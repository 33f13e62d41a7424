#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/nav/NavTypes.h"
#include "engine/platform/Prefetch.h"

namespace eng {

class NavMesh;
struct CorridorState;

// One agent's path kept between requests. Asking again toward the same (or a slightly moved)
// destination slides the corridor's ends instead of searching the mesh again, which is many times
// cheaper. All buffers are sized at construction: a request allocates nothing.
class NavCorridor {
public:
    NavCorridor();
    ~NavCorridor();
    NavCorridor(const NavCorridor&) = delete;
    NavCorridor& operator=(const NavCorridor&) = delete;

    // The path from start toward end, at most `cornerLimit` corners ahead. Searches anew when there
    // is no corridor yet, the mesh was rebuilt, an end moved beyond its slide distance, or the start
    // could not slide to where it is asked to be (it went through a wall, was teleported).
    enPathStatus Request(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end, NavPath& out);
    // Forgets the corridor; the next request searches.
    void Reset();

    bool HasCorridor() const { return valid_; }
    bool LastRequestReused() const { return lastReused_; }
    // Starts loading the part of the state a reused request reads: the corridor's ends, the
    // outline of its first polygon and the first corners.
    void PrefetchState() const { PrefetchLines(state_.get(), 4); }

    float targetSlide = 1.0f;   // an end moved at most this far slides the corridor's end, units
    float startSlide = 3.0f;    // a start moved at most this far slides the corridor's start, units
    int topologyInterval = 16;  // every so many reuses the corridor straightens itself locally
    // Corners read ahead per request, 1..NavPath::MAX_CORNERS. Each one costs; agents that ask
    // again every few tenths of a second need only the next few.
    int cornerLimit = 4;

private:
    enPathStatus Search(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end);
    bool Slide(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end);
    bool KeepCorners(const glm::vec3& start) const;
    void ReadCorners(NavMesh& mesh, const glm::vec3& start, NavPath& out);
    void CopyCorners(NavPath& out) const;

    std::unique_ptr<CorridorState> state_;
    glm::vec3 requestedEnd_{0.0f};
    glm::vec3 cornersFrom_{0.0f};  // the start the corners were read from
    int cornerCount_ = 0;
    int cornerLimitUsed_ = 0;
    bool cornersFresh_ = false;  // the corners still belong to the corridor as it is
    enPathStatus status_ = enPathStatus::NO_MESH;
    uint32_t generation_ = 0;
    int reuses_ = 0;
    bool valid_ = false;
    bool lastReused_ = false;
};

}  // namespace eng

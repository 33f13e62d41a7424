#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/nav/NavTypes.h"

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

    float targetSlide = 1.0f;  // an end moved at most this far slides the corridor's end, units
    float startSlide = 3.0f;   // a start moved at most this far slides the corridor's start, units
    int topologyInterval = 8;  // every so many reuses the corridor straightens itself locally
    int cornerLimit = 8;       // corners read ahead per request, 1..NavPath::MAX_CORNERS

private:
    enPathStatus Search(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end);
    bool Slide(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end);
    void ReadCorners(NavMesh& mesh, NavPath& out);

    std::unique_ptr<CorridorState> state_;
    glm::vec3 requestedEnd_{0.0f};
    enPathStatus status_ = enPathStatus::NO_MESH;
    uint32_t generation_ = 0;
    int reuses_ = 0;
    bool valid_ = false;
    bool lastReused_ = false;
};

}  // namespace eng

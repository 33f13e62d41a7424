#include "engine/nav/NavCorridor.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/DetourMesh.h"
#include "engine/nav/detail/PolyCorridor.h"

namespace eng {

using namespace nav_detail;

namespace {

// How far the slid start may end up from the asked start before the slide counts as blocked.
constexpr float SLIDE_TOLERANCE = 0.3f;
// Detour leaves out corners nearer than this to the start.
constexpr float MIN_CORNER_DISTANCE = 0.01f;
// How far off the first leg a start may be and still keep the corners read before.
constexpr float ON_LEG_TOLERANCE = 1e-3f;

float GroundDistance(const glm::vec3& a, const float* b) {
    const float dx = a.x - b[0];
    const float dz = a.z - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

struct CorridorState {
    PolyCorridor corridor{DetourMesh::MAX_PATH_POLYS};
    // One more than the corners kept: Detour reads the start as a first corner, then drops it.
    // The flags come first: a request that keeps its corners reads the first corners and the
    // last one's flag, all then within the state's first four lines.
    unsigned char flags[NavPath::MAX_CORNERS + 1]{};
    float corners[(NavPath::MAX_CORNERS + 1) * 3]{};
    dtPolyRef polys[NavPath::MAX_CORNERS + 1]{};
};

namespace {

// States of corridors that are gone, kept for the next ones: a crowd that loses and gains people
// every second would otherwise allocate and free two buffers per person. A state is taken as it
// was left; a corridor reads nothing of it before its first search fills it. A crowded match
// drops a walker with each person its crowds take, and the world frees them in sweeps of
// thousands, so the store keeps a whole sweep's worth for the new people that follow.
constexpr std::size_t SPARE_STATES = 32768;

std::vector<std::unique_ptr<CorridorState>>& SpareStates() {
    // Never destroyed: corridors owned by static objects may go after it at exit. Reserved, so
    // keeping a state never allocates. Corridors live on the main thread, as queries do.
    static auto* spare = [] {
        auto* states = new std::vector<std::unique_ptr<CorridorState>>();
        states->reserve(SPARE_STATES);
        return states;
    }();
    return *spare;
}

std::unique_ptr<CorridorState> TakeState() {
    auto& spare = SpareStates();
    if (spare.empty()) {
        return std::make_unique<CorridorState>();
    }
    std::unique_ptr<CorridorState> state = std::move(spare.back());
    spare.pop_back();
    return state;
}

}  // namespace

NavCorridor::NavCorridor() : state_(TakeState()) {}

NavCorridor::~NavCorridor() {
    auto& spare = SpareStates();
    if (spare.size() < SPARE_STATES) spare.push_back(std::move(state_));
}

void NavCorridor::Reset() {
    valid_ = false;
    lastReused_ = false;
}

enPathStatus NavCorridor::Request(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end, NavPath& out) {
    out.Clear();
    lastReused_ = false;
    if (!mesh.IsBuilt()) {
        Reset();
        return enPathStatus::NO_MESH;
    }
    if (Slide(mesh, start, end)) {
        lastReused_ = true;
        if (KeepCorners(start)) {
            CopyCorners(out);
            return status_;
        }
    } else {
        status_ = Search(mesh, start, end);
        if (!PathFound(status_)) return status_;
    }
    ReadCorners(mesh, start, out);
    return status_;
}

bool NavCorridor::Slide(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end) {
    PolyCorridor& corridor = state_->corridor;
    if (!valid_ || generation_ != mesh.Generation()) return false;
    if (glm::distance(end, requestedEnd_) > targetSlide) return false;
    if (GroundDistance(start, corridor.Pos()) > startSlide) return false;

    DetourMesh& detour = mesh.Detour();
    const bool topology = topologyInterval > 0 && (reuses_ + 1) % topologyInterval == 0;
    if (topology) corridor.PrefetchTopology(detour);  // read at the end, after the moves
    corridor.MovePosition(&start.x, *detour.Query(), *detour.Filter());
    if (GroundDistance(start, corridor.Pos()) > SLIDE_TOLERANCE) return false;
    if (end != requestedEnd_) {
        cornersFresh_ = false;
        corridor.MoveTargetPosition(&end.x, *detour.Query(), *detour.Filter());
        // A reachable end that cannot be slid to (around a corner, through a wall) needs a search.
        if (status_ == enPathStatus::COMPLETE && GroundDistance(end, corridor.Target()) > SLIDE_TOLERANCE) return false;
        requestedEnd_ = end;
    }
    // A pass that finds no shorter way keeps the corridor, and so the corners read along it.
    if (topologyInterval > 0) ++reuses_;
    if (topology && corridor.OptimizePathTopology(detour)) cornersFresh_ = false;
    return true;
}

enPathStatus NavCorridor::Search(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end) {
    valid_ = false;
    DetourMesh& detour = mesh.Detour();
    DetourMesh::PolyPath path;
    const enPathStatus status = detour.SearchPolys(start, end, path);
    if (!PathFound(status)) return status;
    PolyCorridor& corridor = state_->corridor;
    corridor.Reset(path.fromRef, &path.from.x);
    corridor.SetCorridor(&path.to.x, detour.PathPolys(), path.count);
    requestedEnd_ = end;
    generation_ = mesh.Generation();
    reuses_ = 0;
    valid_ = true;
    cornersFresh_ = false;
    return status;
}

bool NavCorridor::KeepCorners(const glm::vec3& start) const {
    // A start still on the first leg of the last straight path has the same corners ahead: a
    // piece of a shortest path is itself the shortest. Interpolating agents walk exactly there.
    if (!cornersFresh_ || cornerCount_ == 0 || cornerLimitUsed_ != cornerLimit) return false;
    const float* c = state_->corners;
    const glm::vec2 a{cornersFrom_.x, cornersFrom_.z};
    const glm::vec2 b{c[0], c[2]};
    const glm::vec2 p{start.x, start.z};
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < 1e-8f) return false;
    const float t = glm::dot(p - a, ab) / len2;
    if (t < 0.0f || t > 1.0f) return false;
    if (glm::distance(p, b) < MIN_CORNER_DISTANCE) return false;  // Detour drops a corner this close
    return glm::distance(p, a + ab * t) < ON_LEG_TOLERANCE;
}

void NavCorridor::ReadCorners(NavMesh& mesh, const glm::vec3& start, NavPath& out) {
    DetourMesh& detour = mesh.Detour();
    CorridorState& s = *state_;
    cornerLimitUsed_ = cornerLimit;
    const int limit = std::clamp(cornerLimit, 1, NavPath::MAX_CORNERS);
    cornerCount_ = std::min(limit, s.corridor.FindCorners(s.corners, s.flags, s.polys, limit + 1, detour));
    cornersFrom_ = start;
    cornersFresh_ = true;
    CopyCorners(out);
}

void NavCorridor::CopyCorners(NavPath& out) const {
    const CorridorState& s = *state_;
    for (int i = 0; i < cornerCount_; ++i)
        out.corners.push_back({s.corners[i * 3], s.corners[i * 3 + 1], s.corners[i * 3 + 2]});
    // No corner left means the start stands on the end.
    out.complete = cornerCount_ == 0 || (s.flags[cornerCount_ - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace eng

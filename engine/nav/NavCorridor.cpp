#include "engine/nav/NavCorridor.h"

#include <algorithm>

#include <DetourPathCorridor.h>

#include <glm/geometric.hpp>

#include "engine/nav/DetourMesh.h"
#include "engine/nav/NavMesh.h"

namespace eng {
namespace {

// How far the slid start may end up from the asked start before the slide counts as blocked.
constexpr float SLIDE_TOLERANCE = 0.3f;

float GroundDistance(const glm::vec3& a, const float* b) {
    const float dx = a.x - b[0];
    const float dz = a.z - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

struct CorridorState {
    dtPathCorridor corridor;
    float corners[NavPath::MAX_CORNERS * 3]{};
    unsigned char flags[NavPath::MAX_CORNERS]{};
    dtPolyRef polys[NavPath::MAX_CORNERS]{};
};

NavCorridor::NavCorridor() : state_(std::make_unique<CorridorState>()) {
    state_->corridor.init(DetourMesh::MAX_PATH_POLYS);
}

NavCorridor::~NavCorridor() = default;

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
    } else {
        status_ = Search(mesh, start, end);
        if (!PathFound(status_)) return status_;
    }
    ReadCorners(mesh, out);
    return status_;
}

bool NavCorridor::Slide(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end) {
    dtPathCorridor& corridor = state_->corridor;
    if (!valid_ || generation_ != mesh.Generation()) return false;
    if (glm::distance(end, requestedEnd_) > targetSlide) return false;
    if (GroundDistance(start, corridor.getPos()) > startSlide) return false;

    DetourMesh& detour = mesh.Detour();
    corridor.movePosition(&start.x, detour.Query(), detour.Filter());
    if (GroundDistance(start, corridor.getPos()) > SLIDE_TOLERANCE) return false;
    if (end != requestedEnd_) {
        corridor.moveTargetPosition(&end.x, detour.Query(), detour.Filter());
        // A reachable end that cannot be slid to (around a corner, through a wall) needs a search.
        if (status_ == enPathStatus::COMPLETE && GroundDistance(end, corridor.getTarget()) > SLIDE_TOLERANCE)
            return false;
        requestedEnd_ = end;
    }
    if (topologyInterval > 0 && ++reuses_ % topologyInterval == 0)
        corridor.optimizePathTopology(detour.Query(), detour.Filter());
    return true;
}

enPathStatus NavCorridor::Search(NavMesh& mesh, const glm::vec3& start, const glm::vec3& end) {
    valid_ = false;
    DetourMesh& detour = mesh.Detour();
    DetourMesh::PolyPath path;
    const enPathStatus status = detour.SearchPolys(start, end, path);
    if (!PathFound(status)) return status;
    dtPathCorridor& corridor = state_->corridor;
    corridor.reset(path.fromRef, &path.from.x);
    corridor.setCorridor(&path.to.x, detour.PathPolys(), path.count);
    requestedEnd_ = end;
    generation_ = mesh.Generation();
    reuses_ = 0;
    valid_ = true;
    return status;
}

void NavCorridor::ReadCorners(NavMesh& mesh, NavPath& out) {
    DetourMesh& detour = mesh.Detour();
    const int limit = std::clamp(cornerLimit, 1, NavPath::MAX_CORNERS);
    CorridorState& s = *state_;
    const int count = s.corridor.findCorners(s.corners, s.flags, s.polys, limit, detour.Query(), detour.Filter());
    for (int i = 0; i < count; ++i) out.corners.push_back({s.corners[i * 3], s.corners[i * 3 + 1], s.corners[i * 3 + 2]});
    // No corner left means the start stands on the end.
    out.complete = count == 0 || (s.flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace eng

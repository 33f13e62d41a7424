#include "engine/nav/detail/PolyCorridor.h"

#include <algorithm>
#include <cstring>

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

namespace eng::nav_detail {
namespace {

// Polygons a single move may cross, as Detour's corridor allows.
constexpr int MAX_VISITED = 16;
// Corners nearer than this to the position are dropped.
constexpr float MIN_CORNER_DISTANCE = 0.01f;

}  // namespace

PolyCorridor::PolyCorridor(int maxPath) : maxPath_(maxPath), path_(new dtPolyRef[static_cast<size_t>(maxPath)]{}) {}

PolyCorridor::~PolyCorridor() {
    delete[] path_;
}

void PolyCorridor::Reset(dtPolyRef ref, const float* pos) {
    dtVcopy(pos_, pos);
    dtVcopy(target_, pos);
    path_[0] = ref;
    head_ = ref;
    count_ = 1;
    startOnce_ = true;
    first_.ref = 0;  // the mesh may be another one than the outline was read from
}

void PolyCorridor::SetCorridor(const float* target, const dtPolyRef* path, int count) {
    dtVcopy(target_, target);
    std::memcpy(path_, path, sizeof(dtPolyRef) * static_cast<size_t>(count));
    count_ = count;
    head_ = path_[0];
    // Looked for while the polygons are at hand: a fresh path seldom comes back to its first
    // polygon, and when it does not, the first move inside that polygon has nothing to merge,
    // where the merge would scan the whole corridor from its far end.
    startOnce_ = std::find(path_ + 1, path_ + count, head_) == path_ + count;
}

bool PolyCorridor::ReadFirst(dtPolyRef ref, const dtNavMesh& mesh) {
    if (ref == first_.ref) return true;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly)) ||
        poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
        return false;
    first_.ref = ref;
    first_.vertCount = poly->vertCount;
    for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&first_.verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    // Flat: the polygon's corners and its detail points all at one height. Detour's height on it
    // is then that height exactly (interpolation adds zero differences), wherever the point is
    // inside the outline.
    const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
    first_.height = first_.verts[1];
    first_.flat = true;
    for (int i = 0; i < poly->vertCount; ++i) first_.flat = first_.flat && first_.verts[i * 3 + 1] == first_.height;
    for (unsigned int i = 0; i < detail.vertCount; ++i)
        first_.flat = first_.flat && tile->detailVerts[(detail.vertBase + i) * 3 + 1] == first_.height;
    return true;
}

bool PolyCorridor::MovePosition(const float* npos, const dtNavMeshQuery& query, const dtQueryFilter& filter) {
    float result[3];
    const dtPolyRef start = head_;
    if (DetourMesh::UsesCopies() && dtVisfinite(pos_) && dtVisfinite(npos) &&
        ReadFirst(start, *query.getAttachedNavMesh()) && dtPointInPolygon(npos, first_.verts, first_.vertCount)) {
        // Detour's move along the surface stops at once when the end is inside the start
        // polygon: the end itself, with the start polygon the only one visited. Merging that
        // cuts the corridor after the start's last place in it; once done, the start is there
        // only once and the merge would change nothing until the polygons change again.
        if (!startOnce_) {
            count_ = dtMergeCorridorStartMoved(path_, count_, maxPath_, &start, 1);
            head_ = path_[0];
            startOnce_ = true;
        }
        dtVcopy(result, npos);
        float height = pos_[1];
        if (first_.flat)
            height = first_.height;  // the end is inside the outline
        else
            query.getPolyHeight(start, result, &height);
        result[1] = height;
        dtVcopy(pos_, result);
        return true;
    }
    dtPolyRef visited[MAX_VISITED];
    int visitedCount = 0;
    if (!dtStatusSucceed(
            query.moveAlongSurface(start, pos_, npos, &filter, result, visited, &visitedCount, MAX_VISITED)))
        return false;
    count_ = dtMergeCorridorStartMoved(path_, count_, maxPath_, visited, visitedCount);
    head_ = path_[0];
    startOnce_ = false;
    // Keep the position on the mesh: the move keeps the start's height.
    float height = pos_[1];
    query.getPolyHeight(path_[0], result, &height);
    result[1] = height;
    dtVcopy(pos_, result);
    return true;
}

bool PolyCorridor::MoveTargetPosition(const float* npos, const dtNavMeshQuery& query, const dtQueryFilter& filter) {
    float result[3];
    dtPolyRef visited[MAX_VISITED];
    int visitedCount = 0;
    if (!dtStatusSucceed(query.moveAlongSurface(path_[count_ - 1], target_, npos, &filter, result, visited,
                                                &visitedCount, MAX_VISITED)))
        return false;
    count_ = dtMergeCorridorEndMoved(path_, count_, maxPath_, visited, visitedCount);
    head_ = path_[0];
    startOnce_ = false;
    dtVcopy(target_, result);
    return true;
}

bool PolyCorridor::OptimizePathTopology(DetourMesh& detour) {
    if (count_ < 3) return false;
    // The shortcut replaces fewer polygons than the search returns at the head and moves the
    // rest: kept in count (below the capacity, where the rest is never cut) and in head, the
    // corridor is as it was.
    const int before = count_;
    const int head = std::min(count_, DetourMesh::TOPOLOGY_HEAD);
    dtPolyRef old[DetourMesh::TOPOLOGY_HEAD];
    std::memcpy(old, path_, sizeof(dtPolyRef) * static_cast<size_t>(head));
    const int merged = detour.ShortcutStart(path_, count_, maxPath_, pos_, target_);
    if (merged < 0) return false;
    count_ = merged;
    head_ = path_[0];
    startOnce_ = false;
    return count_ != before || count_ == maxPath_ ||
           std::memcmp(old, path_, sizeof(dtPolyRef) * static_cast<size_t>(head)) != 0;
}

int PolyCorridor::FindCorners(float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners,
                              const DetourMesh& detour) const {
    int count = 0;
    detour.StraightPath(pos_, target_, path_, count_, verts, flags, polys, &count, maxCorners);
    // Drop the first corners while they lie on the position.
    while (count > 0) {
        if ((flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) ||
            dtVdist2DSqr(&verts[0], pos_) > MIN_CORNER_DISTANCE * MIN_CORNER_DISTANCE)
            break;
        --count;
        if (count > 0) {
            std::memmove(flags, flags + 1, sizeof(unsigned char) * static_cast<size_t>(count));
            std::memmove(polys, polys + 1, sizeof(dtPolyRef) * static_cast<size_t>(count));
            std::memmove(verts, verts + 3, sizeof(float) * 3 * static_cast<size_t>(count));
        }
    }
    // Nothing past an off-mesh link: its far end is reached through the link.
    for (int i = 0; i < count; ++i) {
        if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
            count = i + 1;
            break;
        }
    }
    return count;
}

}  // namespace eng::nav_detail

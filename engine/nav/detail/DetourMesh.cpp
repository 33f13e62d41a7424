/*
 * Answers nearest-point, surface-move and path queries on one Detour mesh, running either on the
 * library's query object or on local copies of its algorithms, as a compile-time switch decides.
 * Adopt has to succeed before any query, and with the copies in use IndexTiles has to follow once
 * the tiles are in, since those searches read the link table. A path query snaps both ends to
 * polygons, searches a chain of polygons between them into a member buffer, then draws the corners
 * of a straight path through that chain. The buffers are reused, so the next search overwrites the
 * last one's polygons.
 */
#include "engine/nav/detail/DetourMesh.h"

#include <cmath>

#include <DetourPathCorridor.h>

#include "engine/nav/detail/NearestPoly.h"
#include "engine/nav/detail/StraightPath.h"

namespace eng::nav_detail {

// The query keeps a pointer to the mesh, so it goes first. Both calls accept null, which covers an
// object that never adopted a mesh.
DetourMesh::~DetourMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool DetourMesh::UsesCopies() {
    return THRONG_DETOUR_COPIES != 0;
}

// The mesh is stored before anything can fail, so the destructor frees it even when this returns
// false; the caller must not free it.
bool DetourMesh::Adopt(dtNavMesh* filled) {
    mesh_ = filled;
    query_ = dtAllocNavMeshQuery();
    return query_ && dtStatusSucceed(query_->init(mesh_, MAX_SEARCH_NODES));
}

void DetourMesh::IndexTiles() {
    if (UsesCopies()) links_.Build(*mesh_);
}

dtStatus DetourMesh::StraightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathSize,
                                  float* corners, unsigned char* flags, dtPolyRef* refs, int* count,
                                  int maxCorners) const {
    if (UsesCopies())
        return FindStraightPath(links_, startPos, endPos, path, pathSize, corners, flags, refs, count, maxCorners);
    return query_->findStraightPath(startPos, endPos, path, pathSize, corners, flags, refs, count, maxCorners);
}

int DetourMesh::ShortcutStart(dtPolyRef* path, int count, int maxPath, const float* pos, const float* target) {
    dtPolyRef found[TOPOLOGY_HEAD];
    int foundCount = 0;
    if (UsesCopies()) {
        // Run also leaves in localSearch_ how far along the corridor it got, and the merge starts
        // from there, so no other Run may come between the two.
        foundCount =
            localSearch_.Run(links_, filter_, path, count, pos, target, TOPOLOGY_ITERATIONS, found, TOPOLOGY_HEAD);
        return foundCount > 0 ? localSearch_.MergeStartShortcut(path, count, maxPath, found, foundCount) : -1;
    }
    // The first two results can go unchecked: a sliced search that failed makes the finalize call
    // fail too.
    query_->initSlicedFindPath(path[0], path[count - 1], pos, target, &filter_);
    query_->updateSlicedFindPath(TOPOLOGY_ITERATIONS, nullptr);
    const dtStatus status = query_->finalizeSlicedFindPathPartial(path, count, found, &foundCount, TOPOLOGY_HEAD);
    if (!dtStatusSucceed(status) || foundCount <= 0) return -1;
    return dtMergeCorridorStartShortcut(path, count, maxPath, found, foundCount);
}

void DetourMesh::PrefetchTopology(dtPolyRef ref) const {
    if (UsesCopies()) links_.PrefetchPoly(ref);
}

dtPolyRef DetourMesh::NearestPoly(const glm::vec3& p, const glm::vec3& halfExtents, glm::vec3& nearest) const {
    const float center[3] = {p.x, p.y, p.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float point[3];
    const dtPolyRef ref = FindNearestPoly(*query_, center, extents, filter_, point);
    if (ref == 0) return 0;
    // Detour picks among polygons whose bounds touch the box, so the point found can lie outside it.
    for (int i = 0; i < 3; ++i) {
        // The slack absorbs rounding: with an extent of 0.5 a point 0.5005 away passes and one
        // 0.502 away is refused. On refusal `nearest` is left unwritten.
        if (std::abs(point[i] - center[i]) > extents[i] + 1e-3f) return 0;
    }
    nearest = {point[0], point[1], point[2]};
    return ref;
}

enPathStatus DetourMesh::SearchPolys(const glm::vec3& start, const glm::vec3& end, PolyPath& out) {
    out.count = 0;
    out.fromRef = NearestPoly(start, NAV_SEARCH_EXTENTS, out.from);
    // A start found only in the wide box does not lower the status, unlike an end found that way.
    if (out.fromRef == 0) out.fromRef = NearestPoly(start, WIDE_EXTENTS, out.from);
    if (out.fromRef == 0) return enPathStatus::START_OFF_MESH;
    // An end off the walkable ground (inside a building) is taken to the nearest ground point:
    // the path is then partial.
    glm::vec3 snappedEnd;
    dtPolyRef endRef = NearestPoly(end, NAV_SEARCH_EXTENTS, snappedEnd);
    const bool endOnMesh = endRef != 0;
    if (!endOnMesh) endRef = NearestPoly(end, WIDE_EXTENTS, snappedEnd);
    if (endRef == 0) return enPathStatus::END_OFF_MESH;

    const dtStatus status = UsesCopies() ? search_.FindPath(links_, filter_, out.fromRef, endRef, &out.from.x,
                                                            &snappedEnd.x, pathPolys_, &out.count, MAX_PATH_POLYS)
                                         : query_->findPath(out.fromRef, endRef, &out.from.x, &snappedEnd.x, &filter_,
                                                            pathPolys_, &out.count, MAX_PATH_POLYS);
    // A partial result is not a failure in Detour's status bits, so it passes here and is told
    // apart by its last polygon below.
    if (dtStatusFailed(status) || out.count == 0) return enPathStatus::END_OFF_MESH;
    out.to = snappedEnd;
    if (pathPolys_[out.count - 1] == endRef) return endOnMesh ? enPathStatus::COMPLETE : enPathStatus::PARTIAL;
    // The chain stopped short of the end polygon, so the path ends at the point of its last
    // polygon closest to the snapped end.
    query_->closestPointOnPoly(pathPolys_[out.count - 1], &snappedEnd.x, &out.to.x, nullptr);
    return enPathStatus::PARTIAL;
}

glm::vec3 DetourMesh::MoveAlongSurface(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 start;
    const dtPolyRef startRef = NearestPoly(from, {0.5f, 2.0f, 0.5f}, start);
    // With no mesh near the start there is nothing to constrain the move, so the wanted position
    // is returned as it is.
    if (startRef == 0) return to;
    constexpr int MAX_VISITED = 16;
    dtPolyRef visited[MAX_VISITED];
    int visitedCount = 0;
    glm::vec3 result = to;
    if (dtStatusFailed(query_->moveAlongSurface(startRef, &start.x, &to.x, &filter_, &result.x, visited, &visitedCount,
                                                MAX_VISITED)) ||
        visitedCount == 0)
        return to;
    // moveAlongSurface keeps the start's height; take the ground's under the end polygon.
    float height = result.y;
    // The last visited polygon is the one the result lies on. If it gives no height, the one from
    // the move stays.
    if (dtStatusSucceed(query_->getPolyHeight(visited[visitedCount - 1], &result.x, &height))) result.y = height;
    return result;
}

enPathStatus DetourMesh::FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& out) {
    out.Clear();
    PolyPath polys;
    const enPathStatus status = SearchPolys(start, end, polys);
    if (!PathFound(status)) return status;

    // One place more than the corners allowed, for the start point that is dropped below.
    unsigned char flags[NavPath::MAX_CORNERS + 1];
    int count = 0;
    StraightPath(&polys.from.x, &polys.to.x, pathPolys_, polys.count, straight_, flags, nullptr, &count,
                 NavPath::MAX_CORNERS + 1);
    // The first straight-path point is the start itself.
    for (int i = 1; i < count; ++i)
        out.corners.push_back({straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]});
    // The end flag is missing when the corner buffer filled up first. This says whether the
    // corners run to the end of the polygon path, not whether that is the requested end: a PARTIAL
    // path can be complete here.
    out.complete = count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
    return status;
}

}  // namespace eng::nav_detail

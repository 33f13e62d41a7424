#pragma once
// Private to engine/nav: the polygon nearest to a point, through Detour's public polygon query.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace eng::nav_detail {

// Detour's findNearestPoly: the polygon of those in the box center ± halfExtents that pass
// `filter` whose surface comes nearest to `center` (over a polygon and within its tile's climb
// counts as on it), and the nearest point on it; 0 when there is none, or the box is off the
// numbers. Built the way the library builds its own, on queryPolygons with a dtPolyQuery that
// weighs each polygon with closestPointOnPoly and keeps the first of the least distance, so the
// answers are the same; it only leaves out the polygons whose outline's ground square is already
// too far off to be nearer than the nearest so far.
dtPolyRef FindNearestPoly(const dtNavMeshQuery& query, const float* center, const float* halfExtents,
                          const dtQueryFilter& filter, float* nearest);

}  // namespace eng::nav_detail

#pragma once
// Private to engine/nav: the corners of a polygon path.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/detail/PolyLinkTable.h"

namespace eng::nav_detail {

// Detour's dtNavMeshQuery::findStraightPath with no options (no corners added where the path
// crosses polygon edges): the same corners, flags, polygons, count and status bit for bit. The
// funnel reads its portals from the link table, where Detour looks up both polygons' tiles and
// the link between them for every portal, again each time the funnel goes back to a corner; the
// ends are pulled onto the first and last polygons by `query`. `flags` and `refs` may be null,
// as Detour's.
dtStatus FindStraightPath(const PolyLinkTable& links, const dtNavMeshQuery& query, const float* startPos,
                          const float* endPos, const dtPolyRef* path, int pathSize, float* corners,
                          unsigned char* flags, dtPolyRef* refs, int* count, int maxCorners);

}  // namespace eng::nav_detail

#pragma once
// Private to engine/nav: the corners of a polygon path.
// Mirrors: findStraightPath of the Detour named in engine/nav/CMakeLists.txt, bit for bit.
// Gain: for corridors that read their corners at every request, as steering and standing agents
// do: in nav_corridor, requests of walkers that drift off their path take 0.87 of the time they
// take on the library's findStraightPath, of walkers standing still 0.67.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/detail/PolyLinkTable.h"

namespace eng::nav_detail {

// Detour's dtNavMeshQuery::findStraightPath with no options (no corners added where the path
// crosses polygon edges): the same corners, flags, polygons, count and status bit for bit. The
// funnel reads its portals from the link table, where Detour looks up both polygons' tiles and
// the link between them for every portal, again each time the funnel goes back to a corner, and
// the ends are pulled onto the first and last polygons without weighing the outline of a polygon
// they already lie over. `flags` and `refs` may be null, as Detour's.
dtStatus FindStraightPath(const PolyLinkTable& links, const float* startPos, const float* endPos, const dtPolyRef* path,
                          int pathSize, float* corners, unsigned char* flags, dtPolyRef* refs, int* count,
                          int maxCorners);

}  // namespace eng::nav_detail

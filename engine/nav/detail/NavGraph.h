#pragma once
// Private to engine/nav: the graph view of a Detour mesh.
#include <vector>

#include <DetourNavMesh.h>

#include "engine/nav/NavTypes.h"

namespace eng::nav_detail {

// Every tile of the tilesX × tilesZ grid, row by row along z, with one node per detail triangle
// of its polygons (polygon order, then triangle order), so the same mesh always gives the same
// graph.
std::vector<NavTile> ExtractGraph(const dtNavMesh& mesh, int tilesX, int tilesZ);

}  // namespace eng::nav_detail

#pragma once
// Private to engine/nav: the short search of a corridor's topology pass.
// Mirrors: the path corridor's topology pass of the Detour named in engine/nav/CMakeLists.txt.
// Gain: World::Step takes 7.3% fewer instructions in a seeded classic match, 0.75% with 10,000 people.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/detail/PolyLinkTable.h"
#include "engine/nav/detail/PolySearch.h"

namespace eng::nav_detail {

// Detour's sliced polygon search as a corridor's topology pass runs it (initSlicedFindPath,
// updateSlicedFindPath for a few iterations, finalizeSlicedFindPathPartial against the corridor):
// the search itself is PolySearch's; this finds its partial answer, the way to the corridor's
// furthest polygon the search reached, looking up the corridor's polygons in the node table
// without a call each, and merges it into the corridor.
class LocalPathSearch {
public:
    // Runs its searches in `search`, whose node pool it shares with the mesh's fresh searches.
    explicit LocalPathSearch(PolySearch& search) : search_(search) {}

    // The search from `startPos` in the corridor's first polygon toward `endPos` in its last,
    // `maxIterations` nodes expanded at most. Writes to `found` the polygons from the start to the
    // corridor's furthest polygon the search reached, at most `maxFound`, and returns how many; 0
    // where Detour's search fails.
    int Run(const PolyLinkTable& links, const dtQueryFilter& filter, const dtPolyRef* corridor, int count,
            const float* startPos, const float* endPos, int maxIterations, dtPolyRef* found, int maxFound);
    // Puts the last answer (`found`, `foundCount`) at the head of the corridor it was run on, as
    // Detour's dtMergeCorridorStartShortcut does, and returns the corridor's new length. Detour's
    // looks for the furthest corridor polygon among the answer's by comparing each with every
    // one of them from the corridor's end on; none past the furthest the search reached can be
    // among them, so this one starts there.
    int MergeStartShortcut(dtPolyRef* path, int count, int maxPath, const dtPolyRef* found, int foundCount) const;

private:
    PolySearch& search_;
    int reached_ = 0;  // the index of the last answer's furthest corridor polygon
};

}  // namespace eng::nav_detail

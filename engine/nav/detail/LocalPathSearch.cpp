#include "engine/nav/detail/LocalPathSearch.h"

#include <algorithm>
#include <cstring>

#include <DetourCommon.h>

namespace eng::nav_detail {

int LocalPathSearch::Run(const PolyLinkTable& links, const dtQueryFilter& filter, const dtPolyRef* corridor, int count,
                         const float* startPos, const float* endPos, int maxIterations, dtPolyRef* found,
                         int maxFound) {
    const dtNavMesh& mesh = *links.Mesh();
    const dtPolyRef startRef = corridor[0];
    const dtPolyRef endRef = corridor[count - 1];
    if (!mesh.isValidPolyRef(startRef) || !mesh.isValidPolyRef(endRef) || !dtVisfinite(startPos) ||
        !dtVisfinite(endPos))
        return 0;
    if (startRef == endRef) {
        found[0] = startRef;
        reached_ = count - 1;
        return 1;
    }
    search_.RunSliced(links, filter, startRef, endRef, startPos, endPos, maxIterations);

    // The corridor's furthest polygon the search reached. It reached the first, where it began,
    // so Detour's answer for none (the way to the node nearest the end) is never taken.
    reached_ = count - 1;
    const PolySearch::Node* node = search_.FindNode(corridor[reached_]);
    while (!node) node = search_.FindNode(corridor[--reached_]);
    // The way back to the start, written from the start on as far as `found` holds.
    const int depth = search_.WayTo(node, found, maxFound);
    return depth < maxFound ? depth : maxFound;
}

int LocalPathSearch::MergeStartShortcut(dtPolyRef* path, int count, int maxPath, const dtPolyRef* found,
                                        int foundCount) const {
    // The furthest corridor polygon in the answer, and its first place there.
    int furthestPath = -1;
    int furthestFound = -1;
    for (int i = reached_; i >= 0 && furthestPath < 0; --i) {
        for (int j = foundCount - 1; j >= 0; --j) {
            if (path[i] == found[j]) {
                furthestPath = i;
                furthestFound = j;
            }
        }
    }
    // The answer's polygons before it replace the corridor's.
    const int req = furthestFound;
    if (furthestPath < 0 || req <= 0) return count;
    int size = std::max(0, count - furthestPath);
    if (req + size > maxPath) size = maxPath - req;
    if (size) std::memmove(path + req, path + furthestPath, sizeof(dtPolyRef) * static_cast<size_t>(size));
    std::memcpy(path, found, sizeof(dtPolyRef) * static_cast<size_t>(req));
    return req + size;
}

}  // namespace eng::nav_detail

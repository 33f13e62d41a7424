#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/Int3.h"

namespace eng {

// Outcome of a path query. PARTIAL: the destination is unreachable, or off the walkable ground
// (inside a building), and the path ends at the reachable point nearest to it.
enum class enPathStatus { COMPLETE, PARTIAL, NO_MESH, START_OFF_MESH, END_OFF_MESH };

inline bool PathFound(enPathStatus status) {
    return status == enPathStatus::COMPLETE || status == enPathStatus::PARTIAL;
}
const char* ToString(enPathStatus status);

// A straight path: the corners still ahead of the start, in walking order. When `complete`, the
// last corner is the path's end; otherwise the path goes on past the last corner (it was cut at
// MAX_CORNERS) and is asked for again when that corner is reached. Sized once, so refilling it
// does not allocate.
struct NavPath {
    static constexpr int MAX_CORNERS = 32;

    std::vector<glm::vec3> corners;
    bool complete = false;

    NavPath() { corners.reserve(MAX_CORNERS); }
    void Clear() {
        corners.clear();
        complete = false;
    }
};

// One node of the navigation graph: a triangle of the mesh. `position` is its centre.
struct NavNode {
    Int3 position;
    uint32_t polygon = 0;  // index of the mesh polygon within its tile
};

// One tile of the graph, (x, z) in the tile grid. Tiles wholly inside solids have no nodes.
struct NavTile {
    int x = 0;
    int z = 0;
    std::vector<NavNode> nodes;
};

// What a build did: on failure `error` says what and where, and the previous mesh is kept.
struct NavBuildResult {
    bool ok = false;
    std::string error;
    double buildMilliseconds = 0.0;
    int tileCount = 0;     // tiles in the grid
    int polygonCount = 0;  // Detour polygons over all tiles
    int nodeCount = 0;     // triangles over all tiles
};

}  // namespace eng

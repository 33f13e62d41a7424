#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/Int3.h"

namespace eng {

// Default half size of the box searched around a point for the nearest mesh polygon.
inline constexpr glm::vec3 NAV_SEARCH_EXTENTS{2.0f, 4.0f, 2.0f};

// Outcome of a path query. PARTIAL: the destination is unreachable, or off the walkable ground
// (inside a building), and the path ends at the reachable point nearest to it.
enum class enPathStatus { COMPLETE, PARTIAL, NO_MESH, START_OFF_MESH, END_OFF_MESH };

inline bool PathFound(enPathStatus status) {
    return status == enPathStatus::COMPLETE || status == enPathStatus::PARTIAL;
}
const char* ToString(enPathStatus status);

// Up to CAPACITY corners held in place: a path's corners sit in its owner's memory, where the
// agent walking them reads them every frame, and filling them never allocates.
template <int CAPACITY>
class NavCornerList {
public:
    void push_back(const glm::vec3& corner) {
        assert(size_ < CAPACITY);
        items_[size_++] = corner;
    }
    void clear() { size_ = 0; }

    std::size_t size() const { return static_cast<std::size_t>(size_); }
    bool empty() const { return size_ == 0; }
    const glm::vec3& operator[](std::size_t i) const { return items_[i]; }
    const glm::vec3& front() const { return items_[0]; }
    const glm::vec3& back() const { return items_[size_ - 1]; }
    const glm::vec3* begin() const { return items_; }
    const glm::vec3* end() const { return items_ + size_; }

private:
    int size_ = 0;
    glm::vec3 items_[CAPACITY];
};

// A straight path: the corners still ahead of the start, in walking order. When `complete`, the
// last corner is the path's end; otherwise the path goes on past the last corner (it was cut at
// MAX_CORNERS) and is asked for again when that corner is reached.
struct NavPath {
    static constexpr int MAX_CORNERS = 32;

    bool complete = false;
    NavCornerList<MAX_CORNERS> corners;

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

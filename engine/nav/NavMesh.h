#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavTypes.h"

namespace eng {

namespace nav_detail {
class DetourMesh;
}

// A tiled navigation mesh and the graph the game sees of it: tiles in grid order (row by row along
// z, then x), each holding its triangles as nodes. Built once per scene; queries run on the main
// thread and share one search pool sized at build time.
class NavMesh {
public:
    static constexpr glm::vec3 SEARCH_EXTENTS = NAV_SEARCH_EXTENTS;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh. On failure the result says what and where, and the mesh built before (if
    // any) stays in use. A build that finds no walkable ground at all fails.
    NavBuildResult Build(const NavBuildInput& input, const NavBuildSettings& settings = {});
    void Clear();

    bool IsBuilt() const;
    const std::vector<NavTile>& Tiles() const { return tiles_; }
    const NavBuildSettings& Settings() const { return settings_; }
    // Moves on with every build and clear, so holders of mesh-specific state notice a new mesh.
    uint32_t Generation() const { return generation_; }

    // The mesh point nearest to p, if it lies within p ± halfExtents.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& p, const glm::vec3& halfExtents = SEARCH_EXTENTS);

    // Where a walker going straight from `from` toward `to` over the mesh ends up: stopped at
    // walls, at the mesh's height. `to` itself when `from` is off the mesh or there is no mesh.
    glm::vec3 MoveAlongSurface(const glm::vec3& from, const glm::vec3& to);

    // A fresh search from start to end (each snapped to the mesh) and its straight path.
    enPathStatus FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& out);

    // The Detour objects, for this folder's own code.
    nav_detail::DetourMesh& Detour() { return *detour_; }

private:
    std::unique_ptr<nav_detail::DetourMesh> detour_;
    std::vector<NavTile> tiles_;
    NavBuildSettings settings_;
    uint32_t generation_ = 0;
};

}  // namespace eng

#pragma once
// Private to engine/nav: builds the Detour data of one tile with Recast.
#include <string>
#include <vector>

#include <Recast.h>

#include "engine/nav/NavBuildInput.h"

namespace eng::nav_detail {

// Detour tile data ready for dtNavMesh::addTile (owned: dtFree it unless handed over), or an
// empty tile, or an error.
struct BuiltTile {
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
};

// Holds the input flattened once (triangles with their area ids) and builds any tile of the grid.
// Build is safe to call from several threads at once, each with its own rcContext.
class NavTileBuilder {
public:
    NavTileBuilder(const NavBuildInput& input, const NavBuildSettings& settings);

    const float* GridMin() const { return gridMin_; }
    const float* GridMax() const { return gridMax_; }
    int TilesX() const { return tilesX_; }
    int TilesZ() const { return tilesZ_; }
    float TileWorldSize() const { return static_cast<float>(settings_.tileSize) * settings_.cellSize; }

    BuiltTile Build(int tx, int tz, rcContext& ctx) const;

private:
    rcConfig TileConfig(int tx, int tz) const;

    NavBuildSettings settings_;
    std::vector<float> triangles_;      // nine floats per triangle
    std::vector<unsigned char> areas_;  // one area id per triangle
    std::vector<NavBox> boxes_;
    float gridMin_[3]{};
    float gridMax_[3]{};
    int tilesX_ = 0;
    int tilesZ_ = 0;
};

}  // namespace eng::nav_detail

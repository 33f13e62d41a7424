/*
 * Builds Detour data for single grid tiles out of ground triangles and solid boxes. The
 * constructor does the shared work once: it flattens the input into one triangle list with an area
 * id for each, and derives the tile grid from its bounds. Build then takes one tile through
 * Recast's stages, from heightfield through regions and contours to polygons with detail, and
 * packs the outcome for Detour. Build only reads the members and keeps its intermediate results
 * local, which is what lets several threads share one builder.
 */
#include "engine/nav/detail/NavTileBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <glm/geometric.hpp>

#include "engine/nav/detail/DetourMesh.h"

namespace eng::nav_detail {
namespace {

// One overload per Recast type lets a single pointer alias release each object through its own
// free function, on early returns as well.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

void PushTriangle(std::vector<float>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    out.insert(out.end(), {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
}

// The twelve triangles of a box's faces.
void PushBox(std::vector<float>& out, const NavBox& box) {
    const glm::vec3& lo = box.min;
    const glm::vec3& hi = box.max;
    // Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order, so face {4,
    // 7, 6, 5} is the top.
    const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    static constexpr int faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                        {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& f : faces) {
        PushTriangle(out, c[f[0]], c[f[1]], c[f[2]]);
        PushTriangle(out, c[f[0]], c[f[2]], c[f[3]]);
    }
}

}  // namespace

NavTileBuilder::NavTileBuilder(const NavBuildInput& input, const NavBuildSettings& settings)
    : settings_(settings), boxes_(input.obstacles) {
    // The least vertical share of a unit normal that still counts as ground: a limit of 45 degrees
    // gives about 0.707, and flat ground has 1.
    const float minUp = std::cos(settings.agentMaxSlope * 3.14159265f / 180.0f);
    const size_t groundCount = input.indices.size() / 3;
    triangles_.reserve((groundCount + boxes_.size() * 12) * 9);
    areas_.reserve(groundCount + boxes_.size() * 12);

    // Ground counts from either side (the area id decides, not the winding); a triangle steeper
    // than the slope limit is a wall.
    for (size_t t = 0; t < groundCount; ++t) {
        const glm::vec3& a = input.vertices[input.indices[t * 3]];
        const glm::vec3& b = input.vertices[input.indices[t * 3 + 1]];
        const glm::vec3& c = input.vertices[input.indices[t * 3 + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A triangle without area has no normal, so the length is tested before the division. It
        // is still stored, as unwalkable, to keep triangles_ and areas_ in step.
        const bool walkable = len > 0.0f && std::abs(n.y) / len >= minUp;
        PushTriangle(triangles_, a, b, c);
        areas_.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
    // Solids are rasterized as such, so their tops never count as ground.
    for (const NavBox& box : boxes_) {
        PushBox(triangles_, box);
        // One id for each of the twelve triangles PushBox adds.
        areas_.insert(areas_.end(), 12, RC_NULL_AREA);
    }

    const int floatCount = static_cast<int>(triangles_.size());
    // Boxes are in the list by now, so the grid also covers obstacles that stand beyond the
    // ground.
    rcCalcBounds(triangles_.data(), floatCount / 3, gridMin_, gridMax_);
    int cellsX = 0;
    int cellsZ = 0;
    rcCalcGridSize(gridMin_, gridMax_, settings.cellSize, &cellsX, &cellsZ);
    // Rounded up so that a partly filled last tile counts: 130 cells at 64 per tile give 193 / 64
    // = 3 tiles.
    tilesX_ = (cellsX + settings.tileSize - 1) / settings.tileSize;
    tilesZ_ = (cellsZ + settings.tileSize - 1) / settings.tileSize;
}

rcConfig NavTileBuilder::TileConfig(int tx, int tz) const {
    const NavBuildSettings& s = settings_;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one: a radius of 0.6 with cells of 0.25 becomes 3 cells, a climb of
    // 0.5 with cells of 0.2 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Region sizes are given as the side of a square in cells and Recast wants areas, so 8 becomes
    // 64.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;  // voxels outside the tile, so tiles join seamlessly
    // The border lies on both sides: a tile of 64 cells with a radius of 3 has a border of 6 and a
    // width of 76.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // A distance of 0 turns off Recast's extra height samples.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    const float tileWorld = TileWorldSize();
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = gridMin_[0] + static_cast<float>(tx) * tileWorld - border;
    // Every tile uses the height range of the whole grid, so heights are counted in cells from the
    // same base on both sides of a seam.
    cfg.bmin[1] = gridMin_[1];
    cfg.bmin[2] = gridMin_[2] + static_cast<float>(tz) * tileWorld - border;
    cfg.bmax[0] = gridMin_[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = gridMax_[1];
    cfg.bmax[2] = gridMin_[2] + static_cast<float>(tz + 1) * tileWorld + border;
    return cfg;
}

// Three outcomes: data set, an error set, or neither, which means the tile has nothing to walk on.
BuiltTile NavTileBuilder::Build(int tx, int tz, rcContext& ctx) const {
    rcConfig cfg = TileConfig(tx, tz);
    BuiltTile out;
    auto fail = [&](const char* what) {
        out.error = "tile (" + std::to_string(tx) + ", " + std::to_string(tz) + "): " + what;
        return out;
    };

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the heightfield");
    // The climb also serves as the merge threshold: where spans merge with tops that close, the
    // walkable id wins over the null one. That is how a low box can end up walkable.
    if (!rcRasterizeTriangles(&ctx, triangles_.data(), areas_.data(), static_cast<int>(areas_.size()), *solid,
                              cfg.walkableClimb))
        return fail("could not rasterize the input triangles");
    // This filter has to come before the ledge filter, because it can make spans walkable again
    // that the ledge filter has ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("could not build the compact heightfield");
    // The compact field holds what the later stages need, so the memory is given back early.
    solid.reset();

    // A low solid (a kerb, a bench) can pass for a step; its footprint is blocked all the same.
    for (const NavBox& box : boxes_) {
        // The volume reaches one cell below the box and walkableClimb + 1 cells above it, so a
        // floor that voxel rounding has shifted off the box's faces is still caught. With a climb
        // of 2 and cells 0.2 high that is 0.6 above.
        const float lo[3] = {box.min.x, box.min.y - cfg.ch, box.min.z};
        const float hi[3] = {box.max.x, box.max.y + cfg.ch * static_cast<float>(cfg.walkableClimb + 1), box.max.z};
        // Height is not compared, since each tile spans the full height of the grid.
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[2] < cfg.bmin[2] || lo[2] > cfg.bmax[2]) continue;
        rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, *chf);
    }
    // Erosion follows the marking so that the agent's radius is kept clear around the boxes too,
    // and precedes the regions so that they form on the shrunken area.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("could not erode the walkable area");
    // The region builder grows its regions from this distance field.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("could not build regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("could not build contours");
    if (contours->nconts == 0) return out;  // nothing walkable in this tile

    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
        return fail("could not build polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("could not build the detail mesh");
    if (polys->npolys == 0) return out;
    // Detour's vertex indices have 16 bits.
    if (polys->nverts >= 0xffff) return fail("too many vertices; use a smaller tile size");
    // Detour's default filter refuses a polygon with no flag set, so without this no search would
    // enter the tile.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? NAV_FLAG_WALK : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these in world units, not in the cell counts of cfg.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = tx;
    // Detour's second tile coordinate runs along world z.
    params.tileY = tz;
    params.tileLayer = 0;
    // These are the mesh's bounds and not those of cfg, because the contour stage has already
    // taken the border off.
    std::copy(polys->bmin, polys->bmin + 3, params.bmin);
    std::copy(polys->bmax, polys->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // The data is a separate block with its own copy of the arrays, so the Recast meshes can be
    // freed on return while the caller takes over out.data.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("could not create the Detour tile data");
    return out;
}

}  // namespace eng::nav_detail

#pragma once
// Private to engine/nav: where points fall on the mesh's polygons.
#include <cstdint>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/detail/PolyLinkTable.h"

namespace eng::nav_detail {

// Detour's query answers about a point and the polygons around it: the polygon nearest to it
// (findNearestPoly), the nearest point on a polygon's surface (closestPointOnPoly) and on its
// outline (closestPointOnPolyBoundary). The same polygons in the same order (tiles by location,
// polygons by each tile's bounding-volume tree and the same quantized box), the same nearest-point
// math on the detail meshes, the same distances, so the same answers bit for bit, ties and all.
// What it saves: the nearest polygon is the first of the smallest distance in that order, so it
// works out the distance of a polygon only when the polygon's bounds leave it a chance to be that
// one, trying first the one whose bounds are nearest, and stops once a polygon has no distance
// at all; and a polygon's outline and detail triangles are read in place, without the query's
// look-ups and copies. Built once the mesh has all its tiles; the mesh must not change after.
class PolyLocator {
public:
    void Build(const dtNavMesh& mesh, const PolyLinkTable& links);

    // findNearestPoly: the nearest polygon of those in the box center ± halfExtents that pass
    // `filter`, and the nearest point on it; 0 when there is none, or the box is off the numbers.
    dtPolyRef FindNearest(const float* center, const float* halfExtents, const dtQueryFilter& filter,
                          float* nearest) const;
    // closestPointOnPoly; false (and `closest` untouched) where Detour's fails, for a reference
    // that is no valid polygon or a point off the numbers.
    bool ClosestPoint(dtPolyRef ref, const float* pos, float* closest) const;
    // closestPointOnPolyBoundary; false where Detour's fails, as ClosestPoint.
    bool ClosestPointOnBoundary(dtPolyRef ref, const float* pos, float* closest) const;

private:
    // The box around a polygon's outline and detail points, widened by more than any rounding
    // of a point worked out on it; and for a flat polygon (all those points at one height), that
    // height, which is then Detour's height anywhere over it: its interpolations add only zeros.
    struct Bounds {
        float lo[3];
        float hi[3];
        float height;
        bool flat;
    };
    // A tile with data, its first reference and where its polygons begin in the table.
    struct Tile {
        const dtMeshTile* tile;
        dtPolyRef base;
        uint32_t first;
    };
    // A polygon in the box: where it is, its place in Detour's order and how near its bounds
    // come to the box's centre.
    struct Candidate {
        const dtMeshTile* tile;
        const dtPoly* poly;
        dtPolyRef ref;
        uint32_t index;
        int order;
        float nearest;
    };
    // Candidates weighed together: the one with the nearest bounds first, the rest in order.
    static constexpr int BATCH = 64;
    struct Search;

    // Detour's queryPolygonsInTile: the polygons of a tile in the box, in its order.
    void Gather(const Tile& tile, const float* qmin, const float* qmax, const dtQueryFilter& filter,
                Search& search) const;
    void Weigh(Search& search) const;
    // closestPointOnPoly of a polygon of `tile` with bounds `b`; whether the point is over it.
    static bool NearestOn(const dtMeshTile& tile, const dtPoly& poly, const Bounds& b, const float* pos,
                          float* closest);
    // The tile and polygon of a valid reference.
    void Locate(dtPolyRef ref, const dtMeshTile*& tile, const dtPoly*& poly) const;

    const dtNavMesh* mesh_ = nullptr;
    const PolyLinkTable* links_ = nullptr;
    std::vector<const dtMeshTile*> tiles_;  // by tile index; null for a tile with no data
    std::vector<Bounds> bounds_;            // by the link table's polygon index
    // The tiles at each tile location of the mesh's grid, as getTilesAt lists them.
    int gridX_ = 0;
    int gridY_ = 0;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    std::vector<uint32_t> cellFirst_;
    std::vector<Tile> cellTiles_;
    float orig_[3]{};
    float tileWidth_ = 0.0f;
    float tileHeight_ = 0.0f;
};

}  // namespace eng::nav_detail

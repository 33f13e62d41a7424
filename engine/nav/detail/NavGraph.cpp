/*
 * Flattens a Detour tile grid into lists of nodes, each the centre of a ground detail triangle
 * tagged with its polygon's index in the tile.
 */
#include "engine/nav/detail/NavGraph.h"

namespace eng::nav_detail {
namespace {

// Vertex k of a detail triangle: the polygon's own vertices come first, then the detail ones.
glm::vec3 DetailVertex(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& detail, unsigned char k) {
    // For a polygon of 5 vertices, k = 3 reads its own fourth vertex and k = 6 the detail vertex
    // at vertBase + 1.
    const float* v = k < poly.vertCount ? &tile.verts[poly.verts[k] * 3]
                                        : &tile.detailVerts[(detail.vertBase + (k - poly.vertCount)) * 3];
    return {v[0], v[1], v[2]};
}

void AddNodes(const dtMeshTile& tile, NavTile& out) {
    for (int p = 0; p < tile.header->polyCount; ++p) {
        const dtPoly& poly = tile.polys[p];
        // Off-mesh connections have no entry in detailMeshes, so they must be skipped before it is
        // indexed by p.
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        const dtPolyDetail& detail = tile.detailMeshes[p];
        for (int t = 0; t < detail.triCount; ++t) {
            // Four bytes per triangle: three vertex indices, then edge flags that are not needed
            // here.
            const unsigned char* tri = &tile.detailTris[(detail.triBase + t) * 4];
            const glm::vec3 center =
                (DetailVertex(tile, poly, detail, tri[0]) + DetailVertex(tile, poly, detail, tri[1]) +
                 DetailVertex(tile, poly, detail, tri[2])) /
                3.0f;
            out.nodes.push_back({Int3::FromWorld(center), static_cast<uint32_t>(p)});
        }
    }
}

}  // namespace

std::vector<NavTile> ExtractGraph(const dtNavMesh& mesh, int tilesX, int tilesZ) {
    std::vector<NavTile> tiles;
    tiles.reserve(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesZ));
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            // A tile is added even where the mesh has none, so tile (x, z) is found at index z *
            // tilesX + x.
            NavTile& tile = tiles.emplace_back();
            tile.x = x;
            tile.z = z;
            const dtMeshTile* built = mesh.getTileAt(x, z, 0);
            if (built && built->header) AddNodes(*built, tile);
        }
    }
    return tiles;
}

}  // namespace eng::nav_detail

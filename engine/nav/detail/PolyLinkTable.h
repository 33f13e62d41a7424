#pragma once
// Private to engine/nav: the mesh's links laid out for the polygon searches and straight paths.
// Mirrors: the links, portals and tile sides of the Detour named in engine/nav/CMakeLists.txt.
// Gain: the data of PolySearch, LocalPathSearch and StraightPath, which without it read the library's tiles.
#include <cstdint>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace eng::nav_detail {

// Detour's filter test of a polygon by its flags (the filter's own, not a virtual one).
inline bool PassFilter(const dtQueryFilter& filter, uint16_t flags) {
    return (flags & filter.getIncludeFlags()) != 0 && (flags & filter.getExcludeFlags()) == 0;
}

// Every polygon's links in one array, each polygon's together and in Detour's link order, each
// with what a polygon search reads of the polygon it leads to: its reference, flags and area,
// where its own links lie, the point where a search entering it from here stands (Detour's
// edge midpoint, of the first link to it) and the tile side it is entered across. A search step
// then reads one short run of this array where Detour's reads the polygon, its links, each
// neighbour polygon and the edge's vertices, all in different places; beside it, the portal of
// each link, for the straight paths. Built once the mesh has all its tiles; the mesh must not
// change after.
class PolyLinkTable {
public:
    struct Link {
        dtPolyRef ref;
        float mid[3];
        uint32_t first;  // where the linked polygon's own links begin
        uint16_t count;  // and how many it has
        uint16_t flags;  // the linked polygon's
        uint8_t area;    // the linked polygon's
        uint8_t side;    // the tile side it crosses, halved, as findPath keys its nodes (0 inside a tile)
    };
    // A polygon's links and its area.
    struct Poly {
        uint32_t first = 0;
        uint16_t count = 0;
        uint8_t area = 0;
    };

    void Build(const dtNavMesh& mesh);

    const dtNavMesh* Mesh() const { return mesh_; }
    // Detour's isValidPolyRef, on the tiles as the table was built from them.
    bool IsValid(dtPolyRef ref) const { return Find(ref, nullptr) != nullptr; }
    // Detour's getTileAndPolyByRef: the polygon of a reference, and in `tile` (if not null) its
    // tile; null where Detour's fails.
    const dtPoly* Find(dtPolyRef ref, const dtMeshTile** tile) const;
    // Where a valid reference's polygon is in the table: the polygons in tile order.
    size_t IndexOf(dtPolyRef ref) const;
    size_t PolyCount() const { return polys_.size(); }
    // The polygon of a valid reference.
    Poly PolyOf(dtPolyRef ref) const;
    const Link* Links() const { return links_.data(); }
    // Starts loading where a valid reference's polygon lies in the table.
    void PrefetchPoly(dtPolyRef ref) const;
    // Detour's getPortalPoints from the valid polygon `from` into `to`: the ends of the edge between
    // them (of its part the link covers) and the type of `to`; false where Detour's fails, when
    // `to` is no valid polygon or `from` has no link to it.
    bool FindPortal(dtPolyRef from, dtPolyRef to, float* left, float* right, unsigned char& toType) const;

private:
    // Beside each link, what only a straight path reads: the portal into the linked polygon (of
    // the first link to it) and that polygon's type.
    struct Portal {
        float left[3];
        float right[3];
        unsigned char toType;
    };

    // Per tile index, the index of its first polygon, and the salt and polygon count of its
    // references (0 polygons for a tile with no data).
    struct Tile {
        const dtMeshTile* tile = nullptr;
        uint32_t first = 0;
        uint32_t salt = 0;
        uint32_t polyCount = 0;
    };

    const dtNavMesh* mesh_ = nullptr;
    std::vector<Tile> tiles_;
    std::vector<Poly> polys_;  // in tile order
    std::vector<Link> links_;
    std::vector<Portal> portals_;
};

}  // namespace eng::nav_detail

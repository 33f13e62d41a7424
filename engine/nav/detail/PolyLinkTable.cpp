/*
 * Flattens the links of a finished navigation mesh into arrays that follow tile, polygon and link
 * order, and answers lookups by polygon reference from them. Build fills everything in two passes,
 * and the lookups need it to have run first. A reference decodes to a tile and a polygon number,
 * the tile's entry gives where its polygons start, and the polygon's entry gives its run of links.
 * Portals sit in a parallel array under the same index as their links.
 */
#include "engine/nav/detail/PolyLinkTable.h"

#include <DetourCommon.h>

#include "engine/platform/Prefetch.h"

namespace eng::nav_detail {
namespace {

// The way from one polygon into a linked one, as Detour's getPortalPoints finds it: the shared
// edge (the part of it the link covers, at a tile's border), or the end point of an off-mesh
// connection. `link` is from's first link to `to`.
void EdgePortal(dtPolyRef from, const dtPoly& fromPoly, const dtMeshTile& fromTile, const dtLink& link,
                const dtPoly& toPoly, const dtMeshTile& toTile, float* left, float* right) {
    if (fromPoly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        dtVcopy(left, &fromTile.verts[fromPoly.verts[link.edge] * 3]);
        dtVcopy(right, left);
    } else if (toPoly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        // A connection links back to every polygon that links to it.
        unsigned int i = toPoly.firstLink;
        while (toTile.links[i].ref != from) i = toTile.links[i].next;
        // The back link's edge tells which end of the connection is attached to `from`, so the
        // search above has to find that very link.
        dtVcopy(left, &toTile.verts[toPoly.verts[toTile.links[i].edge] * 3]);
        dtVcopy(right, left);
    } else {
        const float* v0 = &fromTile.verts[fromPoly.verts[link.edge] * 3];
        // Edge i runs from corner i to corner i + 1, and the remainder closes the outline: edge 4
        // of a five-cornered polygon goes from corner 4 to corner 0.
        const float* v1 = &fromTile.verts[fromPoly.verts[(link.edge + 1) % static_cast<int>(fromPoly.vertCount)] * 3];
        dtVcopy(left, v0);
        dtVcopy(right, v1);
        if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) {
            // The link's limits are bytes along the edge: bmin 51 and bmax 204 put the portal's
            // ends at 0.2 and 0.8 of the way from v0 to v1.
            const float s = 1.0f / 255.0f;
            dtVlerp(left, v0, v1, link.bmin * s);
            dtVlerp(right, v0, v1, link.bmax * s);
        }
    }
}

}  // namespace

// Two passes are needed because a link may lead to a polygon of a later tile, whose place in the
// table is known only once the first pass has counted everything.
void PolyLinkTable::Build(const dtNavMesh& mesh) {
    mesh_ = &mesh;
    const int maxTiles = mesh.getMaxTiles();
    tiles_.assign(static_cast<size_t>(maxTiles), {});
    polys_.clear();
    links_.clear();
    portals_.clear();
    // Where each polygon's links go, in tile and link order.
    for (int t = 0; t < maxTiles; ++t) {
        const dtMeshTile& tile = *mesh.getTile(t);
        Tile& place = tiles_[static_cast<size_t>(t)];
        // Set before the test for data, so an empty tile has a valid start too; its polygon count
        // stays 0 and Find refuses its references.
        place.first = static_cast<uint32_t>(polys_.size());
        if (!tile.header) continue;
        place.tile = &tile;
        place.salt = tile.salt;
        place.polyCount = static_cast<uint32_t>(tile.header->polyCount);
        for (int p = 0; p < tile.header->polyCount; ++p) {
            const dtPoly& poly = tile.polys[p];
            Poly entry;
            entry.first = static_cast<uint32_t>(links_.size());
            entry.area = poly.getArea();
            for (unsigned int i = poly.firstLink; i != DT_NULL_LINK; i = tile.links[i].next) {
                // Only the reference is known yet. Both arrays grow together, which keeps
                // portals_[i] beside links_[i].
                links_.push_back({tile.links[i].ref, {0.0f, 0.0f, 0.0f}, 0, 0, 0, 0, 0});
                portals_.push_back({});
                ++entry.count;
            }
            polys_.push_back(entry);
        }
    }
    // What each link leads to.
    size_t at = 0;
    for (int t = 0; t < maxTiles; ++t) {
        const dtMeshTile& tile = *mesh.getTile(t);
        if (!tile.header) continue;
        const dtPolyRef base = mesh.getPolyRefBase(&tile);
        for (int p = 0; p < tile.header->polyCount; ++p) {
            const dtPoly& poly = tile.polys[p];
            for (unsigned int i = poly.firstLink; i != DT_NULL_LINK; i = tile.links[i].next) {
                // `at` advances before the test for an empty reference: a skipped link still uses
                // up its slot, and the later ones stay in step with the first pass.
                Link& link = links_[at++];
                if (!link.ref) continue;
                const dtMeshTile* toTile = nullptr;
                const dtPoly* toPoly = nullptr;
                mesh.getTileAndPolyByRefUnsafe(link.ref, &toTile, &toPoly);
                const Poly to = PolyOf(link.ref);
                link.first = to.first;
                link.count = to.count;
                link.flags = toPoly->flags;
                link.area = toPoly->getArea();
                const unsigned char side = tile.links[i].side;
                // Sides pair up when halved: 6 becomes 3, while 0xff, a link inside the tile,
                // becomes 0.
                link.side = side != 0xff ? static_cast<uint8_t>(side >> 1) : 0;
                // Detour's search and straight path read the portal of the first link to that
                // polygon; the search enters it at the portal's middle.
                unsigned int first = poly.firstLink;
                while (tile.links[first].ref != link.ref) first = tile.links[first].next;
                Portal& portal = portals_[at - 1];
                const dtPolyRef from = base | static_cast<dtPolyRef>(p);
                EdgePortal(from, poly, tile, tile.links[first], *toPoly, *toTile, portal.left, portal.right);
                portal.toType = toPoly->getType();
                for (int k = 0; k < 3; ++k) link.mid[k] = (portal.left[k] + portal.right[k]) * 0.5f;
            }
        }
    }
}

const dtPoly* PolyLinkTable::Find(dtPolyRef ref, const dtMeshTile** tile) const {
    unsigned int salt = 0;
    unsigned int t = 0;
    unsigned int index = 0;
    mesh_->decodePolyId(ref, salt, t, index);
    // The order matters: the tile index is checked before tiles_ is read, and the polygon count, 0
    // for an empty tile, before its null tile pointer could be used.
    if (!ref || t >= tiles_.size() || tiles_[t].salt != salt || index >= tiles_[t].polyCount) return nullptr;
    if (tile) *tile = tiles_[t].tile;
    return &tiles_[t].tile->polys[index];
}

// Scans the links of `from` in order, so the first match wins. `from` is not checked here, and the
// outputs are left as they were when the answer is false.
bool PolyLinkTable::FindPortal(dtPolyRef from, dtPolyRef to, float* left, float* right, unsigned char& toType) const {
    if (!IsValid(to)) return false;
    const Poly poly = PolyOf(from);
    for (uint32_t i = poly.first, end = poly.first + poly.count; i != end; ++i) {
        if (links_[i].ref != to) continue;
        const Portal& portal = portals_[i];
        dtVcopy(left, portal.left);
        dtVcopy(right, portal.right);
        toType = portal.toType;
        return true;
    }
    return false;
}

size_t PolyLinkTable::IndexOf(dtPolyRef ref) const {
    unsigned int salt = 0;
    unsigned int tile = 0;
    unsigned int poly = 0;
    mesh_->decodePolyId(ref, salt, tile, poly);
    // No check of its own: the caller vouches for the reference. With a tile whose first polygon
    // is at 40, its polygon 3 is at 43.
    return tiles_[tile].first + poly;
}

PolyLinkTable::Poly PolyLinkTable::PolyOf(dtPolyRef ref) const {
    return polys_[IndexOf(ref)];
}

void PolyLinkTable::PrefetchPoly(dtPolyRef ref) const {
    PrefetchLine(&polys_[IndexOf(ref)]);
}

}  // namespace eng::nav_detail

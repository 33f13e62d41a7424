/*
 * Finds the polygon nearest to a point within a box, and the nearest point on a given polygon, by
 * repeating Detour's arithmetic on the tiles' own data. Build prepares padded bounds per polygon
 * and a grid of the tiles at each location, and has to run before a query. FindNearest walks the
 * grid cells under the box, Gather collects the polygons that pass box and filter into batches,
 * and Weigh measures those whose bounds could still beat the best so far. One Search object
 * carries the batch and that best result through the whole query. The bounds share the link
 * table's polygon index, so both must come from the same mesh.
 */
#include "engine/nav/detail/PolyLocator.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include <DetourCommon.h>

namespace eng::nav_detail {
namespace {

// Tiles getTilesAt lists at one location for Detour's polygon queries.
constexpr int MAX_TILES_AT = 32;

// Detour's dtDistancePtSegSqr2D, in the same float steps: the squared ground distance from `pt`
// to the segment pq, and where along it the nearest point lies.
inline float DistanceToSegment2D(const float* pt, const float* p, const float* q, float& t) {
    const float pqx = q[0] - p[0];
    const float pqz = q[2] - p[2];
    float dx = pt[0] - p[0];
    float dz = pt[2] - p[2];
    const float d = pqx * pqx + pqz * pqz;
    t = pqx * dx + pqz * dz;
    // A segment of no length leaves t at 0, so p itself is the answer. Otherwise, on the ground, p
    // (0, 0), q (4, 0) and pt (1, 3) give t = 4 / 16 = 0.25 and a squared distance of 9.
    if (d > 0) t /= d;
    if (t < 0)
        t = 0;
    else if (t > 1)
        t = 1;
    dx = p[0] + t * pqx - pt[0];
    dz = p[2] + t * pqz - pt[2];
    return dx * dx + dz * dz;
}

// Detour's dtClosestHeightPointTriangle: the height of the triangle abc under `p`, if p is over it.
inline bool HeightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& h) {
    constexpr float EPS = 1e-6f;
    float v0[3];
    float v1[3];
    float v2[3];
    dtVsub(v0, c, a);
    dtVsub(v1, b, a);
    dtVsub(v2, p, a);
    // Twice the triangle's signed ground area. Near zero the triangle is a sliver or stands
    // upright and has no usable height under a point.
    float denom = v0[0] * v1[2] - v0[2] * v1[0];
    if (std::fabs(denom) < EPS) return false;
    float u = v1[2] * v2[0] - v1[0] * v2[2];
    float v = v0[0] * v2[2] - v0[2] * v2[0];
    // Either winding is accepted: with the sign turned, the test below works on undivided weights,
    // and the one division is left for a hit.
    if (denom < 0) {
        denom = -denom;
        u = -u;
        v = -v;
    }
    if (u >= 0.0f && v >= 0.0f && (u + v) <= denom) {
        // u weighs corner c and v corner b. With denom 16, u = v = 4, c 8 above a and b level with
        // a, the height is a's plus 8 * 4 / 16 = 2.
        h = a[1] + (v0[1] * u + v1[1] * v) / denom;
        return true;
    }
    return false;
}

inline const float* Vert(const dtMeshTile& tile, const dtPoly& poly, int i) {
    return &tile.verts[poly.verts[i] * 3];
}

// Detour's dtPointInPolygon on the polygon's outline, read in place.
inline bool InPolygon(const float* pt, const dtMeshTile& tile, const dtPoly& poly) {
    bool c = false;
    const int n = poly.vertCount;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float* vi = Vert(tile, poly, i);
        const float* vj = Vert(tile, poly, j);
        // Counts the edges crossed by a ray towards +x; an odd count means inside. The first half
        // also guards the division, since it holds only when the two corners differ in z.
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            c = !c;
    }
    return c;
}

const dtPolyDetail& DetailOf(const dtMeshTile& tile, const dtPoly& poly) {
    // The index comes from the polygon's address, so `poly` has to be the element in tile.polys,
    // not a copy of it.
    return tile.detailMeshes[static_cast<unsigned int>(&poly - tile.polys)];
}

// A corner of a detail triangle: one of the polygon's own or one of its detail points.
inline const float* DetailVert(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& detail,
                               unsigned char v) {
    if (v < poly.vertCount) return Vert(tile, poly, v);
    // Numbers past the polygon's corners go on into its detail points: with 4 corners, v = 6 is
    // the detail point at vertBase + 2.
    return &tile.detailVerts[(detail.vertBase + (v - poly.vertCount)) * 3];
}

// Detour's closestPointOnDetailEdges: the nearest point to `pos` on the detail triangles' edges,
// only those on the polygon's outline or each edge once.
template <bool ONLY_BOUNDARY>
void NearestOnDetailEdges(const dtMeshTile& tile, const dtPoly& poly, const float* pos, float* closest) {
    // The result is interpolated between the ends of the best edge, so at least one edge has to
    // qualify; until then pmin and pmax are null.
    const dtPolyDetail& detail = DetailOf(tile, poly);
    float dmin = FLT_MAX;
    float tmin = 0;
    const float* pmin = nullptr;
    const float* pmax = nullptr;
    for (int i = 0; i < detail.triCount; i++) {
        const unsigned char* tris = &tile.detailTris[(detail.triBase + static_cast<unsigned int>(i)) * 4];
        constexpr int ANY_BOUNDARY_EDGE =
            (DT_DETAIL_EDGE_BOUNDARY << 0) | (DT_DETAIL_EDGE_BOUNDARY << 2) | (DT_DETAIL_EDGE_BOUNDARY << 4);
        // The fourth byte of a triangle holds two flag bits for each of its three edges. With none
        // of them marked as boundary, the triangle has nothing to offer and its corners need not
        // be fetched.
        if (ONLY_BOUNDARY && (tris[3] & ANY_BOUNDARY_EDGE) == 0) continue;
        const float* v[3];
        for (int j = 0; j < 3; ++j) v[j] = DetailVert(tile, poly, detail, tris[j]);
        // j trails k by one, so the edges come as 2-0, 0-1 and 1-2.
        for (int k = 0, j = 2; k < 3; j = k++) {
            // Two neighbouring triangles run along their shared edge in opposite directions, so
            // comparing corner numbers keeps one of the two: from 5 to 2 is measured, from 2 to 5
            // is skipped. Boundary edges pass whatever their numbers.
            if ((dtGetDetailTriEdgeFlags(tris[3], j) & DT_DETAIL_EDGE_BOUNDARY) == 0 &&
                (ONLY_BOUNDARY || tris[j] < tris[k]))
                continue;
            float t;
            const float d = DistanceToSegment2D(pos, v[j], v[k], t);
            // Strictly less, so the first of equally near edges stays, as the order of the
            // triangles decides.
            if (d < dmin) {
                dmin = d;
                tmin = t;
                pmin = v[j];
                pmax = v[k];
            }
        }
    }
    dtVlerp(closest, pmin, pmax, tmin);
}

// Detour's getPolyHeight of a polygon: the height of its detail surface under `pos`, if pos is
// over its outline.
bool PolyHeight(const dtMeshTile& tile, const dtPoly& poly, const float* pos, float& height) {
    // An off-mesh connection is a line with no surface to take a height from.
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) return false;
    if (!InPolygon(pos, tile, poly)) return false;
    const dtPolyDetail& detail = DetailOf(tile, poly);
    for (int j = 0; j < detail.triCount; ++j) {
        const unsigned char* t = &tile.detailTris[(detail.triBase + static_cast<unsigned int>(j)) * 4];
        float h;
        // The first triangle under the point decides. `height` is written only on success, so a
        // caller may pass in a value it wants kept otherwise.
        if (HeightOnTriangle(pos, DetailVert(tile, poly, detail, t[0]), DetailVert(tile, poly, detail, t[1]),
                             DetailVert(tile, poly, detail, t[2]), h)) {
            height = h;
            return true;
        }
    }
    // On an edge, where every triangle's test failed.
    float closest[3];
    NearestOnDetailEdges<false>(tile, poly, pos, closest);
    height = closest[1];
    return true;
}

// The least distance, as the nearest-polygon search weighs it, that a polygon inside `bounds`
// can have from `center`: over a polygon only the height beyond the climb counts, and a centre
// off the bounds' ground square is over no polygon inside them.
float LeastDistance(const float* lo, const float* hi, const float* center, float climb) {
    float out[3];
    // How far the centre lies outside the bounds on each axis, 0 where it is between them.
    for (int k = 0; k < 3; ++k) out[k] = std::max(std::max(lo[k] - center[k], center[k] - hi[k]), 0.0f);
    float d;
    if (out[0] == 0.0f && out[2] == 0.0f) {
        // The centre may be over the polygon or merely beside it within the bounds, so the
        // smaller, climb-reduced figure is the one to use. With a climb of 0.5, a centre 2 above
        // the bounds gives 1.5, squared 2.25.
        const float above = std::max(out[1] - std::max(climb, 0.0f), 0.0f);
        d = above * above;
    } else {
        d = out[0] * out[0] + out[1] * out[1] + out[2] * out[2];
    }
    return d * 0.999f;  // below the distance the search works out, whatever the rounding of either
}

}  // namespace

// The state of one FindNearest call, handed by reference through Gather and Weigh. `order` runs on
// across tiles, so it settles ties between polygons of different tiles as well.
struct PolyLocator::Search {
    const float* center;
    Candidate batch[BATCH];
    int count = 0;
    int order = 0;  // of the next polygon in Detour's order
    // The nearest so far: its distance, place in the order, reference and point.
    float distance = FLT_MAX;
    int bestOrder = -1;
    dtPolyRef ref = 0;
    float point[3]{};
};

// Keeps pointers to the mesh, its tiles and the link table, all of which must outlive the locator
// and stay unchanged. The link table has to be built already, since its polygon count and indices
// lay out the bounds.
void PolyLocator::Build(const dtNavMesh& mesh, const PolyLinkTable& links) {
    mesh_ = &mesh;
    links_ = &links;
    const dtNavMeshParams& params = *mesh.getParams();
    dtVcopy(orig_, params.orig);
    tileWidth_ = params.tileWidth;
    tileHeight_ = params.tileHeight;
    const int maxTiles = mesh.getMaxTiles();
    tiles_.assign(static_cast<size_t>(maxTiles), nullptr);
    bounds_.assign(links.PolyCount(), {});
    int minX = INT_MAX;
    int minY = INT_MAX;
    int maxX = INT_MIN;
    int maxY = INT_MIN;
    for (int t = 0; t < maxTiles; ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile->header) continue;
        tiles_[static_cast<size_t>(t)] = tile;
        minX = std::min(minX, tile->header->x);
        minY = std::min(minY, tile->header->y);
        maxX = std::max(maxX, tile->header->x);
        maxY = std::max(maxY, tile->header->y);
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            Bounds& b = bounds_[links.IndexOf(base | static_cast<dtPolyRef>(p))];
            // The box starts at the first corner and grows over the others, then over the detail
            // points, which can rise above or dip below the outline.
            dtVcopy(b.lo, Vert(*tile, poly, 0));
            dtVcopy(b.hi, b.lo);
            for (int i = 1; i < poly.vertCount; ++i) {
                dtVmin(b.lo, Vert(*tile, poly, i));
                dtVmax(b.hi, Vert(*tile, poly, i));
            }
            if (poly.getType() != DT_POLYTYPE_OFFMESH_CONNECTION) {
                const dtPolyDetail& detail = DetailOf(*tile, poly);
                for (unsigned int i = 0; i < detail.vertCount; ++i) {
                    dtVmin(b.lo, &tile->detailVerts[(detail.vertBase + i) * 3]);
                    dtVmax(b.hi, &tile->detailVerts[(detail.vertBase + i) * 3]);
                }
            }
            // Flat at a height other than -0, which an interpolation's zero would turn into +0.
            b.height = b.lo[1];
            // Decided before the padding below, after which lo and hi would no longer be equal.
            // NearestOn then needs just the outline test and this height for the polygon.
            b.flat = poly.getType() != DT_POLYTYPE_OFFMESH_CONNECTION && b.lo[1] == b.hi[1] && !std::signbit(b.height);
            // Wider than any rounding of a height or of a point on an edge.
            for (int k = 0; k < 3; ++k) {
                // At a coordinate of 100 each side moves out by 0.001 + 0.001 = 0.002; the second
                // part grows with the coordinate because float rounding does.
                b.lo[k] -= 1e-3f + 1e-5f * std::fabs(b.lo[k]);
                b.hi[k] += 1e-3f + 1e-5f * std::fabs(b.hi[k]);
            }
        }
    }
    // The list starts with 0 and gains the running total after each cell, so a cell's tiles lie
    // between its own entry and the next. Cells with 1, 0 and 2 tiles give 0, 1, 1, 3.
    cellFirst_.assign(1, 0);
    cellTiles_.clear();
    gridWidth_ = 0;
    gridHeight_ = 0;
    // With no tile the grid stays 0 wide and high: a query's last cell then falls before its
    // first, and its loops do not run.
    if (minX > maxX) return;
    gridX_ = minX;
    gridY_ = minY;
    gridWidth_ = maxX - minX + 1;
    gridHeight_ = maxY - minY + 1;
    const dtMeshTile* at[MAX_TILES_AT];
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            // Several tiles can share one grid location as layers. Their order here is the order a
            // query visits them in, and so part of how ties are settled.
            const int n = mesh.getTilesAt(x, y, at, MAX_TILES_AT);
            for (int i = 0; i < n; ++i) {
                const dtPolyRef base = mesh.getPolyRefBase(at[i]);
                // The index of polygon 0 is stored with the tile, so Gather reaches the bounds of
                // polygon i by adding i instead of decoding a reference.
                cellTiles_.push_back({at[i], base, static_cast<uint32_t>(links.IndexOf(base))});
            }
            cellFirst_.push_back(static_cast<uint32_t>(cellTiles_.size()));
        }
    }
}

dtPolyRef PolyLocator::FindNearest(const float* center, const float* halfExtents, const dtQueryFilter& filter,
                                   float* nearest) const {
    // Tested first because the values are later divided, floored and cast to int, which has no
    // defined result for a NaN or an infinity. `nearest` is left alone whenever the answer is 0.
    if (!dtVisfinite(center) || !dtVisfinite(halfExtents)) return 0;
    float qmin[3];
    float qmax[3];
    dtVsub(qmin, center, halfExtents);
    dtVadd(qmax, center, halfExtents);
    // Detour's calcTileLoc of the box's corners, kept to the tiles there are.
    const int minX = std::max(gridX_, static_cast<int>(std::floor((qmin[0] - orig_[0]) / tileWidth_)));
    // Floor, not the bare cast, which would round towards zero and put -0.2 in tile 0 instead of
    // -1. From an origin of 0 with tiles 32 wide, a box from 30 to 70 covers tiles 0 to 2.
    const int minY = std::max(gridY_, static_cast<int>(std::floor((qmin[2] - orig_[2]) / tileHeight_)));
    const int maxX = std::min(gridX_ + gridWidth_ - 1, static_cast<int>(std::floor((qmax[0] - orig_[0]) / tileWidth_)));
    const int maxY =
        std::min(gridY_ + gridHeight_ - 1, static_cast<int>(std::floor((qmax[2] - orig_[2]) / tileHeight_)));
    Search search;
    search.center = center;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            // Cells are stored row by row, x fastest, just as Build filled them.
            const size_t cell = static_cast<size_t>((y - gridY_) * gridWidth_ + (x - gridX_));
            for (uint32_t i = cellFirst_[cell]; i != cellFirst_[cell + 1]; ++i) {
                Gather(cellTiles_[i], qmin, qmax, filter, search);
                // Nothing comes nearer than no distance, and the first of equal ones stays.
                if (search.distance == 0.0f) break;
            }
            // Each break leaves a single loop, so the test is repeated on the way out.
            if (search.distance == 0.0f) break;
        }
        if (search.distance == 0.0f) break;
    }
    if (search.ref) dtVcopy(nearest, search.point);
    return search.ref;
}

void PolyLocator::Gather(const Tile& entry, const float* qmin, const float* qmax, const dtQueryFilter& filter,
                         Search& search) const {
    const dtMeshTile& tile = *entry.tile;
    const dtMeshHeader& header = *tile.header;
    // Adds polygon i to the batch and weighs the batch as soon as it is full. The order number is
    // given here, at gathering, so Weigh can take the batch in another sequence and still settle
    // ties by it.
    const auto add = [&](int i) {
        Candidate& c = search.batch[search.count++];
        c.tile = &tile;
        c.poly = &tile.polys[i];
        c.ref = entry.base | static_cast<dtPolyRef>(i);
        c.index = entry.first + static_cast<uint32_t>(i);
        c.order = search.order++;
        if (search.count == BATCH) Weigh(search);
    };
    if (tile.bvTree) {
        const dtBVNode* node = tile.bvTree;
        const dtBVNode* end = tile.bvTree + header.bvNodeCount;
        const float* tbmin = header.bmin;
        const float* tbmax = header.bmax;
        const float qfac = header.bvQuantFactor;
        // The box in the tree's quantized units, clamped to the tile.
        unsigned short bmin[3];
        unsigned short bmax[3];
        const float minx = dtClamp(qmin[0], tbmin[0], tbmax[0]) - tbmin[0];
        const float miny = dtClamp(qmin[1], tbmin[1], tbmax[1]) - tbmin[1];
        const float minz = dtClamp(qmin[2], tbmin[2], tbmax[2]) - tbmin[2];
        const float maxx = dtClamp(qmax[0], tbmin[0], tbmax[0]) - tbmin[0];
        const float maxy = dtClamp(qmax[1], tbmin[1], tbmax[1]) - tbmin[1];
        const float maxz = dtClamp(qmax[2], tbmin[2], tbmax[2]) - tbmin[2];
        // The low corner is rounded down to an even number and the high one up to an odd one, so
        // rounding never shrinks the box: 13.7 becomes 12, and 20.2 becomes 21.
        bmin[0] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * minx) & 0xfffe);
        bmin[1] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * miny) & 0xfffe);
        bmin[2] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * minz) & 0xfffe);
        bmax[0] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * maxx + 1) | 1);
        bmax[1] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * maxy + 1) | 1);
        bmax[2] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * maxz + 1) | 1);
        while (node < end) {
            // The tree lies flat in depth-first order and is walked without a stack. A leaf holds
            // its polygon's index in i; an inner node holds a negative i, whose size is the number
            // of nodes to jump when its box misses, so -5 moves 5 on.
            const bool overlap = dtOverlapQuantBounds(bmin, bmax, node->bmin, node->bmax);
            const bool leaf = node->i >= 0;
            if (leaf && overlap && PassFilter(filter, tile.polys[node->i].flags)) add(node->i);
            // A leaf has nothing below it, so the walk goes to the next node whether it overlapped
            // or not.
            if (overlap || leaf)
                ++node;
            else
                node += -node->i;  // past the subtree
        }
    } else {
        // With no tree, each polygon is tested in turn, in index order.
        for (int i = 0; i < header.polyCount; ++i) {
            const dtPoly& poly = tile.polys[i];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !PassFilter(filter, poly.flags)) continue;
            float lo[3];
            float hi[3];
            dtVcopy(lo, Vert(tile, poly, 0));
            dtVcopy(hi, lo);
            for (int j = 1; j < poly.vertCount; ++j) {
                dtVmin(lo, Vert(tile, poly, j));
                dtVmax(hi, Vert(tile, poly, j));
            }
            // The box comes from the corners alone rather than from bounds_, whose padding and
            // detail points could let in polygons that this test leaves out.
            if (dtOverlapBounds(qmin, qmax, lo, hi)) add(i);
        }
    }
    // Weighs what is left in the batch before the next tile, so FindNearest's test for a distance
    // of 0 sees this tile's results.
    Weigh(search);
}

// Works in two steps: a cheap lower limit from the bounds for the whole batch, then the exact
// distance where that limit leaves a chance. Starting with the lowest limit tends to bring the
// best distance down early, which rules out more of the rest.
void PolyLocator::Weigh(Search& search) const {
    const int count = search.count;
    // Emptied at once, so the batch can be refilled after this call; the loops below use the saved
    // count.
    search.count = 0;
    if (count == 0) return;
    const float* center = search.center;
    int first = 0;
    for (int i = 0; i < count; ++i) {
        Candidate& c = search.batch[i];
        const Bounds& b = bounds_[c.index];
        c.nearest = LeastDistance(b.lo, b.hi, center, c.tile->header->walkableClimb);
        if (c.nearest < search.batch[first].nearest) first = i;
    }
    // Detour's dtFindNearestPolyQuery keeps the first polygon of the least distance: a polygon is
    // weighed only when it could be nearer, or as near and earlier.
    const auto weigh = [&](const Candidate& c) {
        // The limit never exceeds the exact distance, so a polygon skipped here could not have
        // won. With a best of 0.04, a limit of 0.09 is skipped; a limit equal to the best is
        // pursued only for an earlier polygon.
        if (c.nearest > search.distance || (c.nearest >= search.distance && c.order > search.bestOrder)) return;
        float closest[3];
        const bool over = NearestOn(*c.tile, *c.poly, bounds_[c.index], center, closest);
        float diff[3];
        dtVsub(diff, center, closest);
        float d;
        if (over) {
            // Over a polygon and within climbing height of it counts as on it.
            d = dtAbs(diff[1]) - c.tile->header->walkableClimb;
            // With a climb of 0.5, a centre 0.3 above the surface gives -0.2 and counts as 0,
            // while one 2 above gives 1.5, squared 2.25.
            d = d > 0 ? d * d : 0;
        } else {
            d = dtVlenSqr(diff);
        }
        // The batch is not weighed in gathering order, so an equal distance has to go to the
        // polygon with the lower order number, or the answer would depend on which came first
        // here.
        if (d < search.distance || (d == search.distance && c.order < search.bestOrder)) {
            dtVcopy(search.point, closest);
            search.distance = d;
            search.bestOrder = c.order;
            search.ref = c.ref;
        }
    };
    weigh(search.batch[first]);
    for (int i = 0; i < count; ++i) {
        if (i != first) weigh(search.batch[i]);
    }
}

// Returns whether `pos` is over the polygon, which tells Weigh how to measure the distance. Over
// it, x and z stay those of `pos` and only the height changes; beside it, all three are replaced
// by the nearest point on an edge.
bool PolyLocator::NearestOn(const dtMeshTile& tile, const dtPoly& poly, const Bounds& b, const float* pos,
                            float* closest) {
    dtVcopy(closest, pos);
    // A flat polygon skips the detail triangles. For the others PolyHeight writes straight into
    // closest[1], and leaves it alone when it fails.
    if (b.flat ? InPolygon(pos, tile, poly) : PolyHeight(tile, poly, pos, closest[1])) {
        if (b.flat) closest[1] = b.height;
        return true;
    }
    // A connection reaches this point because it is never marked flat and PolyHeight refuses it.
    // Its nearest point lies on the segment between its two ends.
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        const float* v0 = Vert(tile, poly, 0);
        const float* v1 = Vert(tile, poly, 1);
        float t;
        DistanceToSegment2D(pos, v0, v1, t);
        dtVlerp(closest, v0, v1, t);
        return false;
    }
    // From outside the outline the inner detail edges cannot be nearest on the ground, so the
    // boundary edges are enough.
    NearestOnDetailEdges<true>(tile, poly, pos, closest);
    return false;
}

// Does no checking: a stale or empty reference could lead to a null tile, so callers ask the link
// table's IsValid first.
void PolyLocator::Locate(dtPolyRef ref, const dtMeshTile*& tile, const dtPoly*& poly) const {
    unsigned int salt = 0;
    unsigned int t = 0;
    unsigned int p = 0;
    mesh_->decodePolyId(ref, salt, t, p);
    tile = tiles_[t];
    poly = &tile->polys[p];
}

// Takes the point from NearestOn and drops its answer, so over or beside the polygon both return
// true. False means a bad reference or position, with `closest` untouched.
bool PolyLocator::ClosestPoint(dtPolyRef ref, const float* pos, float* closest) const {
    if (!links_->IsValid(ref) || !dtVisfinite(pos)) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    Locate(ref, tile, poly);
    NearestOn(*tile, *poly, bounds_[links_->IndexOf(ref)], pos, closest);
    return true;
}

// Works on the outline alone, without the detail surface: a point inside comes back unchanged, its
// own height included, and one outside gets the height interpolated between two corners.
bool PolyLocator::ClosestPointOnBoundary(dtPolyRef ref, const float* pos, float* closest) const {
    if (!links_->IsValid(ref) || !dtVisfinite(pos)) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    Locate(ref, tile, poly);
    if (InPolygon(pos, *tile, *poly)) {
        dtVcopy(closest, pos);
        return true;
    }
    // Outside: onto the nearest edge, the first of equally near ones.
    const int n = poly->vertCount;
    float dmin = 0.0f;
    float tmin = 0.0f;
    int imin = 0;
    for (int i = 0; i < n; ++i) {
        float t;
        const float d = DistanceToSegment2D(pos, Vert(*tile, *poly, i), Vert(*tile, *poly, (i + 1) % n), t);
        // The first edge is taken whatever its distance, which is why dmin can start at 0.
        if (i == 0 || d < dmin) {
            dmin = d;
            tmin = t;
            imin = i;
        }
    }
    dtVlerp(closest, Vert(*tile, *poly, imin), Vert(*tile, *poly, (imin + 1) % n), tmin);
    return true;
}

}  // namespace eng::nav_detail

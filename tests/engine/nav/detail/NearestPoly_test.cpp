/*
 * Compares FindNearestPoly with Detour's findNearestPoly over thousands of points on several
 * meshes. QueryPoints gathers places where the choice is hard, such as shared corners, edges and
 * tile borders, and both functions get the same point, box and filter. The polygon must be the
 * same and the returned point equal bit for bit. The test also counts points with no polygon and
 * points with ties, so that agreement cannot come from easy input alone. Broken numbers are tried
 * separately.
 */
#include "engine/nav/detail/NearestPoly.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <limits>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/DetourMesh.h"
#include "tests/engine/nav/detail/SearchMeshes.h"

namespace eng::test {

using namespace nav_detail;
namespace {

using Point = std::array<float, 3>;

// Stricter than comparing values: 0.0 and -0.0 differ here, and a NaN matches only the same bit
// pattern.
bool SameBits(const float* a, const float* b) {
    return std::memcmp(a, b, sizeof(float) * 3) == 0;
}

// Builds each reference from the tile's base and the polygon's index, which occupies the lowest
// bits, so a bitwise or is enough to join them.
std::vector<dtPolyRef> AllPolys(const dtNavMesh& mesh) {
    std::vector<dtPolyRef> refs;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // A tile slot that is not in use has no header, and reading its polygon count would go
        // through a null pointer.
        if (!tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p)
            refs.push_back(mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p));
    }
    return refs;
}

// Points around a mesh: anywhere over and beside its ground at heights from below it to above
// the city's terrace and beyond the search boxes' reach; on the corners, edges and middles of
// its polygons, where neighbours are equally near, and a little above and below them; across
// its polygons from corner to corner; and on the tile borders and tile corners.
std::vector<Point> QueryPoints(const SearchMesh& on) {
    // A fixed seed, so a point that fails turns up again on the next run.
    Rand rand{31337u};
    std::vector<Point> points;
    const float heights[] = {-2.5f, 0.0f, 0.3f, 1.1f, 2.0f, TERRACE_HEIGHT, TERRACE_HEIGHT + 0.5f, 9.0f, 16.0f};
    // The nine heights take turns, which gives a hundred points at each, spread up to 20 units
    // beyond the ground on every side.
    for (int i = 0; i < 900; ++i)
        points.push_back(
            {rand.Between(on.lo - 20.0f, on.hi + 20.0f), heights[i % 9], rand.Between(on.lo - 20.0f, on.hi + 20.0f)});

    const std::vector<dtPolyRef> polys = AllPolys(*on.mesh);
    for (int i = 0; i < 300; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // The unchecked lookup is enough, since the references were collected from this same mesh
        // just above.
        on.mesh->getTileAndPolyByRefUnsafe(polys[static_cast<size_t>(rand.Unit() * static_cast<float>(polys.size()))],
                                           &tile, &poly);
        // Taking corners by i modulo the corner count moves the choice around the polygon, and the
        // corner after the last one wraps to the first.
        const float* a = &tile->verts[poly->verts[i % poly->vertCount] * 3];
        const float* b = &tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3];
        float centre[3] = {0.0f, 0.0f, 0.0f};
        for (int v = 0; v < poly->vertCount; ++v) dtVadd(centre, centre, &tile->verts[poly->verts[v] * 3]);
        dtVscale(centre, centre, 1.0f / static_cast<float>(poly->vertCount));
        // Takes the values -0.2, 0 and 0.2 in turn: below the surface, on it and above it.
        const float lift = (i % 3 - 1) * 0.2f;
        points.push_back({a[0], a[1] + lift, a[2]});
        points.push_back({(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f + lift, (a[2] + b[2]) * 0.5f});
        points.push_back({centre[0], centre[1] + lift, centre[2]});
        // On a line between two corners not side by side, where detail triangles meet.
        const float* c = &tile->verts[poly->verts[(i + 2) % poly->vertCount] * 3];
        // In a triangle the corner two further on is also a neighbour, so there the point falls on
        // an edge instead of inside.
        float across[3];
        dtVlerp(across, a, c, rand.Unit());
        points.push_back({across[0], across[1], across[2]});
    }

    const dtNavMeshParams& params = *on.mesh->getParams();
    for (int i = 0; i < 300; ++i) {
        // Borders run from one tile before the origin to five after it along x, and to three after
        // it along z. The cycles of 7, 5 and 3 share no factor, so 300 rounds meet all 105
        // combinations of border and height.
        const float borderX = params.orig[0] + params.tileWidth * static_cast<float>(i % 7 - 1);
        const float borderZ = params.orig[2] + params.tileHeight * static_cast<float>(i % 5 - 1);
        const float y = heights[i % 3 + 1];
        points.push_back({borderX, y, rand.Between(on.lo, on.hi)});
        points.push_back({rand.Between(on.lo, on.hi), y, borderZ});
        points.push_back({borderX, y, borderZ});
    }
    return points;
}

// Detour's distance of a polygon to `c` as its nearest-polygon query weighs it.
float DetoursWeight(const SearchMesh& on, dtPolyRef ref, const float* c) {
    // Over a polygon only the height counts, less what a walker can climb: with a climb of 0.5, a
    // point 0.8 above weighs 0.3 squared = 0.09 and one 0.4 above weighs 0. Beside it the weight
    // is the squared distance to the closest point. Polygons within the climb of the same point
    // therefore tie at 0.
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    on.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    float closest[3];
    bool over = false;
    on.query->closestPointOnPoly(ref, c, closest, &over);
    float diff[3];
    dtVsub(diff, c, closest);
    if (!over) return dtVlenSqr(diff);
    const float d = dtAbs(diff[1]) - tile->header->walkableClimb;
    return d > 0 ? d * d : 0;
}

// The nearest polygon runs on the library's public query with either form of the searches.
class NearestPolyBesideDetour : public SearchMeshes {};

TEST_F(NearestPolyBesideDetour, FindsDetoursNearestPolygonForEveryPoint) {
    // The default filter passes polygons with any flag set, so the comparison does not rest on the
    // mesh's own filter alone.
    const dtQueryFilter any;
    struct Case {
        const char* what;
        float extents[3];
    };
    const Case cases[] = {
        {"a walker's search box", {NavMesh::SEARCH_EXTENTS.x, NavMesh::SEARCH_EXTENTS.y, NavMesh::SEARCH_EXTENTS.z}},
        {"the wide box for ends off the ground",
         {DetourMesh::WIDE_EXTENTS.x, DetourMesh::WIDE_EXTENTS.y, DetourMesh::WIDE_EXTENTS.z}},
        {"a small box", {0.5f, 2.0f, 0.5f}},
    };
    for (const SearchMesh& on : meshes) {
        SCOPED_TRACE(on.what);
        const std::vector<Point> points = QueryPoints(on);
        for (const Case& test : cases) {
            SCOPED_TRACE(test.what);
            for (const dtQueryFilter* filter : {&on.filter, &any}) {
                int none = 0;
                int ties = 0;  // points with two or more polygons at the least distance
                for (const Point& c : points) {
                    dtPolyRef theirs = 0;
                    float theirPoint[3];
                    ASSERT_TRUE(dtStatusSucceed(
                        on.query->findNearestPoly(c.data(), test.extents, filter, &theirs, theirPoint)));
                    float ourPoint[3];
                    const dtPolyRef ours = FindNearestPoly(*on.query, c.data(), test.extents, *filter, ourPoint);
                    // Among equally near polygons Detour keeps the one it met first, so equal
                    // references also mean that ties are settled in the same order.
                    ASSERT_EQ(ours, theirs) << c[0] << " " << c[1] << " " << c[2];
                    // Detour writes the point only when it found a polygon, so without one there
                    // is nothing to compare.
                    if (theirs) {
                        EXPECT_TRUE(SameBits(ourPoint, theirPoint)) << c[0] << " " << c[1] << " " << c[2];
                    }
                    none += theirs == 0;

                    // This second query only serves the count of ties and has no part in the
                    // comparison above.
                    dtPolyRef inBox[512];
                    int count = 0;
                    on.query->queryPolygons(c.data(), test.extents, filter, inBox, &count, 512);
                    float least = FLT_MAX;
                    int atLeast = 0;
                    for (int i = 0; i < count; ++i) {
                        const float d = DetoursWeight(on, inBox[i], c.data());
                        // A smaller weight starts the count again and an equal one adds to it:
                        // weights 4, 1, 1 leave a least of 1 met twice.
                        if (d < least) atLeast = 0;
                        if (d <= least) {
                            least = d;
                            ++atLeast;
                        }
                    }
                    ties += atLeast > 1;
                }
                // Some points have no polygon in reach, others several equally near.
                EXPECT_GT(none, 0);
                EXPECT_LT(none, static_cast<int>(points.size()));
                // Without ties, equal references would say nothing about the order in which
                // polygons are weighed.
                EXPECT_GT(ties, 0);
            }
        }
    }
}

TEST_F(NearestPolyBesideDetour, FindsNoneWhereDetourFails) {
    const SearchMesh& on = meshes.front();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float pos[3];
        float extents[3];
    };
    // Each row spoils one thing, the position or the box, and leaves the other usable, so a
    // rejection can be traced to it.
    const Case cases[] = {
        {"a point off the numbers", {1.0f, nan, 1.0f}, {2.0f, 4.0f, 2.0f}},
        {"a point at infinity", {inf, 0.0f, 1.0f}, {2.0f, 4.0f, 2.0f}},
        {"a box off the numbers", {1.0f, 0.0f, 1.0f}, {2.0f, nan, 2.0f}},
        {"a box of negative size", {1.0f, 0.0f, 1.0f}, {-2.0f, 4.0f, 2.0f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        float theirs[3];
        // The 7s are a marker that shows whether the function wrote to the point.
        float ours[3] = {7.0f, 7.0f, 7.0f};
        dtPolyRef nearest = 0;
        const dtStatus found = on.query->findNearestPoly(test.pos, test.extents, &on.filter, &nearest, theirs);
        // Detour tells a failed call from a successful one that found nothing, while
        // FindNearestPoly returns 0 for both, so the two are folded together here.
        const dtPolyRef expected = dtStatusFailed(found) ? 0 : nearest;
        EXPECT_EQ(FindNearestPoly(*on.query, test.pos, test.extents, on.filter, ours), expected);
        if (expected == 0) {
            EXPECT_EQ(ours[0], 7.0f) << "the point is left alone when there is no polygon";
        }
    }
}

}  // namespace
}  // namespace eng::test

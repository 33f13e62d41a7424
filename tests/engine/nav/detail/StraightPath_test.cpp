/*
 * Pulls the same polygon routes straight with the engine's `FindStraightPath` and with Detour's
 * `findStraightPath`, and requires identical corners, flags, polygons and statuses. `Routes` makes
 * the input from Detour's own paths and damages some of them on purpose, so that broken corridors
 * are compared as well as whole ones. `Collect` gives either implementation the same buffers and
 * trims them to the reported count, which makes the two results directly comparable. One test
 * varies the room for corners over many routes, the other feeds in requests that must fail.
 */
#include "engine/nav/detail/StraightPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/detail/DetourMesh.h"
#include "tests/engine/nav/detail/SearchMeshes.h"

namespace eng::test {

using namespace nav_detail;
namespace {

// A polygon path to pull straight, and the points it runs between.
struct Route {
    std::vector<dtPolyRef> polys;
    float start[3];
    float end[3];
};

// What a straight path came out as: its status, corners, flags and polygons.
struct Corners {
    dtStatus status = 0;
    std::vector<float> verts;
    std::vector<unsigned char> flags;
    std::vector<dtPolyRef> refs;
    bool operator==(const Corners& other) const {
        // The sizes are compared first because they bound the `memcmp`. Corner positions must
        // match bit for bit, so 0.0 and -0.0 differ while identical NaNs agree.
        return status == other.status && flags == other.flags && refs == other.refs &&
               verts.size() == other.verts.size() &&
               std::memcmp(verts.data(), other.verts.data(), sizeof(float) * verts.size()) == 0;
    }
};

// The corners one implementation writes for a route, into buffers with room for `maxCorners`.
template <class Find>
Corners Collect(int maxCorners, Find find) {
    Corners c;
    // With `maxCorners` 0 the buffers still hold one corner, so the search gets real pointers and
    // has only the limit itself to refuse.
    const size_t room = static_cast<size_t>(std::max(maxCorners, 1));
    c.verts.resize(room * 3);
    c.flags.resize(room);
    c.refs.resize(room);
    int count = 0;
    c.status = find(c.verts.data(), c.flags.data(), c.refs.data(), &count);
    // Three floats for each corner, one flag and one reference: a count of 2 leaves 6, 2 and 2
    // entries. If a search fails without writing `count`, all three end up empty.
    c.verts.resize(static_cast<size_t>(count) * 3);
    c.flags.resize(static_cast<size_t>(count));
    c.refs.resize(static_cast<size_t>(count));
    return c;
}

Corners Detours(const dtNavMeshQuery& query, const Route& r, int maxCorners) {
    // The search gets the true `maxCorners`, while `Collect` uses it just to size the buffers.
    // Both must be given the same number, or the search could write past the end.
    return Collect(maxCorners, [&](float* verts, unsigned char* flags, dtPolyRef* refs, int* count) {
        return query.findStraightPath(r.start, r.end, r.polys.data(), static_cast<int>(r.polys.size()), verts, flags,
                                      refs, count, maxCorners);
    });
}

Corners Ours(const SearchMesh& on, const Route& r, int maxCorners) {
    return Collect(maxCorners, [&](float* verts, unsigned char* flags, dtPolyRef* refs, int* count) {
        return FindStraightPath(*on.links, r.start, r.end, r.polys.data(), static_cast<int>(r.polys.size()), verts,
                                flags, refs, count, maxCorners);
    });
}

// Routes as corridors hold them, made from Detour's paths between the pairs: whole ones, ones
// cut short of the end (which is then pulled onto the last polygon), ones that start on their
// first portal, ones with a polygon that is no longer there, and ones that skip a polygon, so a
// portal is missing.
std::vector<Route> Routes(const SearchMesh& on, int count) {
    std::vector<Route> routes;
    Rand rand{4242u};
    for (const Pair& p : Pairs(on, count)) {
        Route r;
        r.polys = on.Path(p.from, p.start, p.to, p.end);
        std::memcpy(r.start, p.start, sizeof(r.start));
        std::memcpy(r.end, p.end, sizeof(r.end));
        const size_t n = r.polys.size();
        // The number of routes made so far picks the kind, so the kinds take turns and 400 pairs
        // give 80 of each. Pairs with an end apart from the rest come every fourth time; as 4 and
        // 5 share no factor, each kind meets them too, 20 times in 400.
        switch (routes.size() % 5) {
            case 1:
                // `Unit` stays below 1, so a cut path is shorter than the original unless it had a
                // single polygon. With 12 polygons a draw of 0.3 gives 3.6, so 3 are kept. At
                // least one stays, as the end needs a last polygon to be pulled onto.
                r.polys.resize(std::max<size_t>(1, static_cast<size_t>(rand.Unit() * static_cast<float>(n))));
                break;
            case 2:
                // The middle of the first portal puts the start right on the edge to the second
                // polygon. Detour skips a first portal that the start almost touches, and this
                // reaches that branch. If no portal is found, the start stays where it was.
                if (n > 1) {
                    float left[3];
                    float right[3];
                    unsigned char toType = 0;
                    if (on.links->FindPortal(r.polys[0], r.polys[1], left, right, toType))
                        dtVlerp(r.start, left, right, 0.5f);
                }
                break;
            case 3:
                // The index runs from 1 to n - 2, so the first and last polygons stay. The added
                // bit falls in the salt of a 32-bit Detour reference, and a salt that doesn't
                // match its tile's makes the reference invalid.
                if (n > 2)
                    r.polys[1 + static_cast<size_t>(rand.Unit() * static_cast<float>(n - 2))] = r.polys[0] + (1u << 30);
                break;
            case 4:
                // Again only an inner polygon goes. With 6 polygons and a draw of 0.5 the index is
                // 1 + 2 = 3, so polygon 2 is now followed by polygon 4, which it need not touch.
                if (n > 2)
                    r.polys.erase(r.polys.begin() + 1 + static_cast<long>(rand.Unit() * static_cast<float>(n - 2)));
                break;
            default:
                break;
        }
        routes.push_back(r);
    }
    return routes;
}

class StraightPathBesideDetour : public CopySearchMeshes {};

TEST_F(StraightPathBesideDetour, PullsEveryRouteStraightAsDetourDoes) {
    for (const SearchMesh& on : meshes) {
        SCOPED_TRACE(on.what);
        const std::vector<Route> routes = Routes(on, 400);
        struct Case {
            const char* what;
            int maxCorners;
            dtStatus seen;  // a status detail some answers must carry
        };
        // Small limits must fill up on some routes. With room for 64 corners the partial results
        // come from routes whose next portal can't be found.
        const Case cases[] = {
            {"the start alone", 1, DT_BUFFER_TOO_SMALL},
            {"the start and one corner", 2, DT_BUFFER_TOO_SMALL},
            {"a corridor's corners ahead", 5, DT_BUFFER_TOO_SMALL},
            {"the whole way", 64, DT_PARTIAL_RESULT},
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(test.what);
            int seen = 0;
            for (const Route& r : routes) {
                const Corners expected = Detours(*on.query, r, test.maxCorners);
                // Fatal, so the first differing route ends the test instead of flooding the log
                // with up to 400 mismatches.
                ASSERT_EQ(Ours(on, r, test.maxCorners), expected);
                seen += (expected.status & test.seen) != 0;
            }
            EXPECT_GT(seen, 0);
        }
    }
}

TEST_F(StraightPathBesideDetour, FailsWhereDetourFails) {
    const SearchMesh& on = meshes.front();
    // The first route has index 0 and is therefore left whole, so each failure below comes from
    // the one thing its case changes.
    const Route route = Routes(on, 1)[0];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        size_t polys;  // how many of the route's polygons
        dtPolyRef first;
        float startY;
        float endY;
        int maxCorners;
    };
    const Case cases[] = {
        {"no polygons", 0, route.polys[0], route.start[1], route.end[1], 5},
        {"no first polygon", route.polys.size(), 0, route.start[1], route.end[1], 5},
        {"a first polygon that is gone", route.polys.size(), route.polys[0] + (1u << 30), route.start[1], route.end[1],
         5},
        {"a start off the numbers", route.polys.size(), route.polys[0], nan, route.end[1], 5},
        {"an end off the numbers", route.polys.size(), route.polys[0], route.start[1], nan, 5},
        {"no room for a corner", route.polys.size(), route.polys[0], route.start[1], route.end[1], 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Route r = route;
        r.polys.resize(test.polys);
        // The case without polygons has no first element to overwrite, so its `first` goes unused.
        if (!r.polys.empty()) r.polys[0] = test.first;
        r.start[1] = test.startY;
        r.end[1] = test.endY;
        const Corners expected = Detours(*on.query, r, test.maxCorners);
        // Checked apart from the comparison, because two equal successes would satisfy that as
        // well.
        EXPECT_TRUE(dtStatusFailed(expected.status));
        EXPECT_EQ(Ours(on, r, test.maxCorners), expected);
    }
}

}  // namespace
}  // namespace eng::test

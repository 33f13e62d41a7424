/*
 * Holds LocalPathSearch against Detour's own sliced path search, using the same corridors,
 * filters, iteration limits and node counts for both. Random corridors are made first, then each
 * is searched by both sides, and the polygons, the visited nodes and the corridor after the merge
 * must agree. A second test spoils the input and expects both to come back with nothing. Detour's
 * answer is the standard throughout, so no polygons are written down by hand.
 */
#include "engine/nav/detail/LocalPathSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "engine/nav/detail/DetourMesh.h"
#include "tests/engine/nav/detail/SearchMeshes.h"

namespace eng::test {

using namespace nav_detail;
namespace {

// What one search starts from: the polygons in walking order, with the points to walk between.
struct Corridor {
    // After a cut the last polygon may no longer be the one that holds the end point, and the
    // search then aims at that polygon all the same.
    std::vector<dtPolyRef> polys;
    float start[3];
    float end[3];
};

// Corridors as walkers hold them: shortest ones, ones cut short before their end, and ones
// that go by a detour (through a third point), where the local search finds shorter ways.
std::vector<Corridor> Corridors(const SearchMesh& on, int count) {
    // The fixed seed gives the same corridors on each run, so a failure can be repeated.
    Rand rand{12345u};
    std::vector<Corridor> corridors;
    while (static_cast<int>(corridors.size()) < count) {
        Corridor c;
        float via[3];
        const dtPolyRef from = on.RandomPoint(rand, c.start);
        const dtPolyRef to = on.RandomPoint(rand, c.end);
        const dtPolyRef by = on.RandomPoint(rand, via);
        // The kind follows from the number kept so far, so a rejected corridor is tried again as
        // the same kind and the three come out equal: 80 each for a count of 240.
        switch (corridors.size() % 3) {
            case 0:
                c.polys = on.Path(from, c.start, to, c.end);
                break;
            case 1: {
                c.polys = on.Path(from, c.start, to, c.end);
                // A draw of 0.5 keeps 2 + 6 = 8 polygons, or the whole path if it is shorter than
                // that.
                c.polys.resize(std::min(c.polys.size(), static_cast<size_t>(2 + rand.Unit() * 12.0f)));
                break;
            }
            default: {
                c.polys = on.Path(from, c.start, by, via);
                const std::vector<dtPolyRef> rest = on.Path(by, via, to, c.end);
                // Both halves contain the polygon of the middle point. Dropping one copy keeps the
                // same polygon from standing twice in a row.
                if (!c.polys.empty() && !rest.empty() && c.polys.back() == rest.front()) c.polys.pop_back();
                c.polys.insert(c.polys.end(), rest.begin(), rest.end());
                // The merge test copies corridors into buffers of this size, so none may be
                // longer.
                if (c.polys.size() > DetourMesh::MAX_PATH_POLYS) c.polys.resize(DetourMesh::MAX_PATH_POLYS);
                break;
            }
        }
        // Three is the least that has a polygon between the ends, and FailsWhereDetourFails relies
        // on index 2 being there. An empty path from a failed search is dropped here as well.
        if (c.polys.size() >= 3) corridors.push_back(c);
    }
    return corridors;
}

class LocalPathSearchBesideDetour : public CopySearchMeshes {};

// Detour's own sliced search and partial answer, as a corridor's topology pass calls it (which
// then merges the answer into the corridor).
int DetourAnswer(dtNavMeshQuery& query, const dtQueryFilter& filter, const Corridor& c, int iterations,
                 dtPolyRef* found, int maxFound) {
    int count = 0;
    const int n = static_cast<int>(c.polys.size());
    // The status of this call and the next is not looked at, since the query remembers a failure
    // and the finalizing call reports it. That ends up as a count of 0.
    query.initSlicedFindPath(c.polys[0], c.polys[static_cast<size_t>(n - 1)], c.start, c.end, &filter);
    query.updateSlicedFindPath(iterations, nullptr);
    // The partial form looks for the polygon furthest along the given corridor that the search has
    // visited and returns the way there, so it has an answer even when the end was not reached.
    const dtStatus status = query.finalizeSlicedFindPathPartial(c.polys.data(), n, found, &count, maxFound);
    return dtStatusSucceed(status) ? count : 0;
}

TEST_F(LocalPathSearchBesideDetour, FindsAndMergesDetoursPolygonsForEveryCorridor) {
    struct Case {
        const char* what;
        int iterations;
        int maxFound;
        int nodes;  // of both searches' pools
    };
    const Case cases[] = {
        {"as the topology pass runs it", 32, 32, DetourMesh::MAX_SEARCH_NODES},
        {"one iteration", 1, 32, DetourMesh::MAX_SEARCH_NODES},
        {"answers cut to a few polygons", 32, 3, DetourMesh::MAX_SEARCH_NODES},
        {"long searches that reach the end", 400, 256, DetourMesh::MAX_SEARCH_NODES},
        {"a pool that runs out of nodes", 400, 256, 40},
    };
    for (const SearchMesh& on : meshes) {
        SCOPED_TRACE(on.what);
        const std::vector<Corridor> corridors = Corridors(on, 240);
        for (const Case& test : cases) {
            SCOPED_TRACE(test.what);
            std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
            ASSERT_TRUE(dtStatusSucceed(query->init(on.mesh, test.nodes)));
            // One pool serves all corridors of a case, so anything left over from one search would
            // show up as a difference in the next.
            PolySearch pool(test.nodes);
            LocalPathSearch ours(pool);
            int differing = 0;
            for (const Corridor& c : corridors) {
                std::vector<dtPolyRef> expected(static_cast<size_t>(test.maxFound));
                std::vector<dtPolyRef> got(static_cast<size_t>(test.maxFound));
                const int size = static_cast<int>(c.polys.size());
                const int n = DetourAnswer(*query, on.filter, c, test.iterations, expected.data(), test.maxFound);
                const int m = ours.Run(*on.links, on.filter, c.polys.data(), size, c.start, c.end, test.iterations,
                                       got.data(), test.maxFound);
                // Must stop the test on a mismatch, because both counts size the vectors and the
                // merges that follow.
                ASSERT_EQ(m, n);
                expected.resize(static_cast<size_t>(n));
                got.resize(static_cast<size_t>(m));
                EXPECT_EQ(got, expected);
                // When the first and last polygon are the same, Detour answers without searching
                // and leaves the nodes of an earlier search in place, so there is nothing to
                // compare.
                if (c.polys.front() != c.polys.back()) ExpectSameNodes(*query, pool, false);
                // The answer put at the corridor's head, in a buffer with room to spare or one the
                // corridor fills, where a longer head cuts the tail (the room is never less than
                // the answer, as Detour's merge needs).
                for (const size_t room : {static_cast<size_t>(DetourMesh::MAX_PATH_POLYS),
                                          std::max(c.polys.size(), static_cast<size_t>(n))}) {
                    std::vector<dtPolyRef> theirs = c.polys;
                    std::vector<dtPolyRef> mine = c.polys;
                    // Growing both copies fills the spare room with zeros, so comparing whole
                    // buffers also catches a write beyond the merged length.
                    theirs.resize(room);
                    mine.resize(room);
                    const int maxPath = static_cast<int>(room);
                    const int a = dtMergeCorridorStartShortcut(theirs.data(), size, maxPath, expected.data(), n);
                    const int b = ours.MergeStartShortcut(mine.data(), size, maxPath, got.data(), m);
                    ASSERT_EQ(b, a);
                    EXPECT_EQ(mine, theirs);
                }
                // An answer A B C for the corridor A B C D equals its head and is not counted,
                // while A E C is. The head is cut to the shorter length so the range stays inside
                // the corridor.
                const size_t head = std::min(expected.size(), c.polys.size());
                differing +=
                    expected != std::vector<dtPolyRef>(c.polys.begin(), c.polys.begin() + static_cast<long>(head));
            }
            // The cases meet answers that leave the corridor, not only ones that follow it.
            if (test.iterations > 1) {
                EXPECT_GT(differing, 0);
            }
        }
    }
}

TEST_F(LocalPathSearchBesideDetour, FailsWhereDetourFails) {
    const SearchMesh& on = meshes.front();
    const Corridor c = Corridors(on, 1)[0];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int poly;  // which corridor polygon is spoiled, or -1
        float startY;
    };
    const Case cases[] = {
        {"a start off the numbers", -1, nan},
        {"no first polygon", 0, 0.0f},
        {"no last polygon", 2, 0.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Corridor spoiled = c;
        // Cut to three polygons so that index 2 in the table is the last one.
        spoiled.polys.resize(3);
        spoiled.start[1] = test.startY;
        // Zero is Detour's null reference and never names a polygon.
        if (test.poly >= 0) spoiled.polys[static_cast<size_t>(test.poly)] = 0;
        dtPolyRef found[32];
        // Detour's own failure is confirmed first, so the zero expected below is its behaviour and
        // not an assumption of the table.
        EXPECT_EQ(DetourAnswer(*on.query, on.filter, spoiled, 32, found, 32), 0);
        PolySearch pool(64);
        EXPECT_EQ(LocalPathSearch(pool).Run(*on.links, on.filter, spoiled.polys.data(), 3, spoiled.start, spoiled.end,
                                            32, found, 32),
                  0);
    }
}

}  // namespace
}  // namespace eng::test

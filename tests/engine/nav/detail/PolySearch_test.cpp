/*
 * Runs the engine's polygon search and Detour's `findPath` on the same pairs of points and
 * requires equal statuses and polygons. `Detours` and `Ours` wrap the two searches so that both
 * yield an `Answer` that can be compared directly. The first test also compares the nodes each
 * search leaves behind, under several node limits and answer lengths, and counts how often the
 * special outcomes came up. The second covers requests that are settled before a search begins.
 */
#include "engine/nav/detail/PolySearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include "engine/nav/detail/DetourMesh.h"
#include "tests/engine/nav/detail/SearchMeshes.h"

namespace eng::test {

using namespace nav_detail;
namespace {

// What a search answered: its status and polygons.
struct Answer {
    dtStatus status = 0;
    std::vector<dtPolyRef> polys;
    // Compares the whole status word, detail bits included, and the polygons in order, so a right
    // path with a wrong detail still fails.
    bool operator==(const Answer&) const = default;
};

Answer Detours(dtNavMeshQuery& query, const dtQueryFilter& filter, const Pair& p, int maxPath) {
    Answer a;
    // One slot is kept even when `maxPath` is 0, so the search gets a real buffer and the zero
    // limit is the only thing it has to turn down.
    a.polys.resize(static_cast<size_t>(std::max(maxPath, 1)));
    int count = 0;
    a.status = query.findPath(p.from, p.to, p.start, p.end, &filter, a.polys.data(), &count, maxPath);
    // `count` started at 0, so a search that fails without writing it leaves an empty list, not a
    // row of zero references.
    a.polys.resize(static_cast<size_t>(count));
    return a;
}

Answer Ours(PolySearch& search, const SearchMesh& on, const Pair& p, int maxPath) {
    Answer a;
    a.polys.resize(static_cast<size_t>(std::max(maxPath, 1)));
    int count = 0;
    a.status = search.FindPath(*on.links, on.filter, p.from, p.to, p.start, p.end, a.polys.data(), &count, maxPath);
    a.polys.resize(static_cast<size_t>(count));
    return a;
}

class PolySearchBesideDetour : public CopySearchMeshes {};

TEST_F(PolySearchBesideDetour, FindsDetoursPathBetweenEveryPair) {
    struct Case {
        const char* what;
        int nodes;  // of both searches' pools
        int maxPath;
        dtStatus seen;  // a status detail some answers must carry
    };
    const Case cases[] = {
        {"as walkers search", DetourMesh::MAX_SEARCH_NODES, DetourMesh::MAX_PATH_POLYS, DT_PARTIAL_RESULT},
        {"answers cut to a few polygons", DetourMesh::MAX_SEARCH_NODES, 4, DT_BUFFER_TOO_SMALL},
        {"a pool that runs out of nodes", 40, DetourMesh::MAX_PATH_POLYS, DT_OUT_OF_NODES},
        // Detour's smallest pool: its node table has a quarter as many buckets.
        {"a pool of four nodes", 4, DetourMesh::MAX_PATH_POLYS, DT_OUT_OF_NODES},
    };
    for (const SearchMesh& on : meshes) {
        SCOPED_TRACE(on.what);
        // Every fourth pair, 100 of the 400, takes its end near the mesh's `apartY`, to give the
        // searches ends out of reach.
        const std::vector<Pair> pairs = Pairs(on, 400);
        for (const Case& test : cases) {
            SCOPED_TRACE(test.what);
            std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
            ASSERT_TRUE(dtStatusSucceed(query->init(on.mesh, test.nodes)));
            // The node limit must equal the query's, since running out of nodes changes the
            // answer. One query and one search serve all pairs of a case, so nodes left over from
            // an earlier pair would show up as a difference.
            PolySearch ours(test.nodes);
            int seen = 0;
            int partial = 0;
            int sideNodes = 0;  // nodes of a polygon entered across a tile side other than the first
            for (const Pair& p : pairs) {
                const Answer expected = Detours(*query, on.filter, p, test.maxPath);
                ASSERT_EQ(Ours(ours, on, p, test.maxPath), expected);
                // With start and end in one polygon Detour answers before it clears its node pool,
                // which then still holds an earlier search's nodes, so there is nothing to
                // compare.
                if (p.from != p.to) ExpectSameNodes(*query, ours, true);
                seen += (expected.status & test.seen) != 0;
                partial += (expected.status & DT_PARTIAL_RESULT) != 0;
                const dtNodePool& pool = *query->getNodePool();
                // Detour numbers pool nodes from 1 and keeps index 0 for "no node", hence the
                // loop's bounds.
                for (int i = 1; i <= pool.getNodeCount(); ++i)
                    sideNodes += pool.getNodeAtIdx(static_cast<unsigned>(i))->state != 0;
            }
            // The pairs meet what the case is about, answers that stop short of the end and
            // polygons searched from more than one tile side.
            EXPECT_GT(seen, 0);
            EXPECT_GT(partial, 0);
            EXPECT_GT(sideNodes, 0);
        }
    }
}

TEST_F(PolySearchBesideDetour, AnswersAsDetourDoesWithoutASearch) {
    const SearchMesh& on = meshes.front();
    // The first pair has index 0, so its end is drawn like its start, among polygons the filter
    // lets in.
    const Pair pair = Pairs(on, 1)[0];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        dtPolyRef from;
        dtPolyRef to;
        float startY;
        float endY;
        int maxPath;
    };
    const Case cases[] = {
        {"a start and an end in one polygon", pair.from, pair.from, pair.start[1], pair.start[1], 8},
        {"no start polygon", 0, pair.to, pair.start[1], pair.end[1], 8},
        {"no end polygon", pair.from, 0, pair.start[1], pair.end[1], 8},
        {"a start off the numbers", pair.from, pair.to, nan, pair.end[1], 8},
        {"an end off the numbers", pair.from, pair.to, pair.start[1], nan, 8},
        {"no room for the answer", pair.from, pair.to, pair.start[1], pair.end[1], 0},
    };
    PolySearch ours(64);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh copy for each case, so a NaN or a zero reference doesn't carry over. Only
        // polygons and heights are replaced; x and z stay the pair's own.
        Pair p = pair;
        p.from = test.from;
        p.to = test.to;
        p.start[1] = test.startY;
        p.end[1] = test.endY;
        EXPECT_EQ(Ours(ours, on, p, test.maxPath), Detours(*on.query, on.filter, p, test.maxPath));
    }
}

}  // namespace
}  // namespace eng::test

#include "engine/nav/LocalPathSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <DetourNavMeshQuery.h>
#include <DetourNode.h>
#include <DetourPathCorridor.h>
#include <Recast.h>

#include "engine/nav/DetourMesh.h"
#include "engine/nav/NavMesh.h"

namespace eng {
namespace {

// A small city over several tiles: blocks of different sizes on a grid of streets, a narrow
// alley, and a raised square reached by a ramp, so polygons of every shape meet at tile borders
// and on slopes.
NavBuildInput SmallCity() {
    NavBuildInput input;
    input.AddGroundRect(-40.0f, -40.0f, 40.0f, 40.0f);
    const float sizes[] = {6.0f, 11.0f, 8.5f, 14.0f};
    for (int bz = 0; bz < 4; ++bz) {
        for (int bx = 0; bx < 4; ++bx) {
            if (bx == 3 && bz == 3) continue;  // the raised square's place
            const float x = -36.0f + static_cast<float>(bx) * 19.0f;
            const float z = -36.0f + static_cast<float>(bz) * 19.0f;
            const float w = sizes[(bx + bz) % 4];
            const float d = sizes[(bx * 3 + bz) % 4];
            input.AddBox({x, 0.0f, z}, {x + w, 10.0f, z + d});
        }
    }
    input.AddBox({-2.0f, 0.0f, -20.0f}, {-0.6f, 10.0f, 20.0f});  // a wall with an alley beside it
    // The raised square, 2 high, and its ramp down to the west.
    input.AddGroundRect(22.0f, 22.0f, 38.0f, 38.0f, 2.0f);
    input.AddTriangle({12.0f, 0.0f, 24.0f}, {22.0f, 2.0f, 24.0f}, {22.0f, 2.0f, 32.0f});
    input.AddTriangle({12.0f, 0.0f, 24.0f}, {22.0f, 2.0f, 32.0f}, {12.0f, 0.0f, 32.0f});
    return input;
}

// A small generator of its own, so the corridors are the same on every library.
struct Rand {
    uint32_t state;
    float Unit() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

struct Corridor {
    std::vector<dtPolyRef> polys;
    float start[3];
    float end[3];
};

class LocalPathSearchBesideDetour : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mesh.Build(SmallCity()).ok); }

    // A point on the mesh near a random spot of the city, and its polygon.
    dtPolyRef RandomPoint(Rand& rand, float* point) {
        for (;;) {
            const glm::vec3 p{rand.Between(-39.0f, 39.0f), 1.0f, rand.Between(-39.0f, 39.0f)};
            glm::vec3 nearest;
            const dtPolyRef ref = mesh.Detour().NearestPoly(p, NavMesh::SEARCH_EXTENTS, nearest);
            if (ref == 0) continue;
            point[0] = nearest.x;
            point[1] = nearest.y;
            point[2] = nearest.z;
            return ref;
        }
    }

    // Detour's polygon path between two refs; its first polygon is `from`.
    std::vector<dtPolyRef> Path(dtPolyRef from, const float* a, dtPolyRef to, const float* b) {
        dtPolyRef polys[DetourMesh::MAX_PATH_POLYS];
        int count = 0;
        mesh.Detour().Query()->findPath(from, to, a, b, mesh.Detour().Filter(), polys, &count,
                                        DetourMesh::MAX_PATH_POLYS);
        return {polys, polys + count};
    }

    // Corridors as walkers hold them: shortest ones, ones cut short before their end, and ones
    // that go by a detour (through a third point), where the local search finds shorter ways.
    std::vector<Corridor> Corridors(int count) {
        Rand rand{12345u};
        std::vector<Corridor> corridors;
        while (static_cast<int>(corridors.size()) < count) {
            Corridor c;
            float via[3];
            const dtPolyRef from = RandomPoint(rand, c.start);
            const dtPolyRef to = RandomPoint(rand, c.end);
            const dtPolyRef by = RandomPoint(rand, via);
            switch (corridors.size() % 3) {
                case 0: c.polys = Path(from, c.start, to, c.end); break;
                case 1: {
                    c.polys = Path(from, c.start, to, c.end);
                    c.polys.resize(std::min(c.polys.size(), static_cast<size_t>(2 + rand.Unit() * 12.0f)));
                    break;
                }
                default: {
                    c.polys = Path(from, c.start, by, via);
                    const std::vector<dtPolyRef> rest = Path(by, via, to, c.end);
                    if (!c.polys.empty() && !rest.empty() && c.polys.back() == rest.front()) c.polys.pop_back();
                    c.polys.insert(c.polys.end(), rest.begin(), rest.end());
                    if (c.polys.size() > DetourMesh::MAX_PATH_POLYS) c.polys.resize(DetourMesh::MAX_PATH_POLYS);
                    break;
                }
            }
            if (c.polys.size() >= 3) corridors.push_back(c);
        }
        return corridors;
    }

    NavMesh mesh;
};

// Detour's own sliced search and partial answer, as a corridor's topology pass calls it (which
// then merges the answer into the corridor).
int DetourAnswer(dtNavMeshQuery& query, const dtQueryFilter& filter, const Corridor& c, int iterations,
                 dtPolyRef* found, int maxFound) {
    int count = 0;
    const int n = static_cast<int>(c.polys.size());
    query.initSlicedFindPath(c.polys[0], c.polys[static_cast<size_t>(n - 1)], c.start, c.end, &filter);
    query.updateSlicedFindPath(iterations, nullptr);
    const dtStatus status = query.finalizeSlicedFindPathPartial(c.polys.data(), n, found, &count, maxFound);
    return dtStatusSucceed(status) ? count : 0;
}

// Every node of Detour's last search has its twin in ours, bit for bit: where the search entered
// the polygon, its cost, its estimate and whether it is open or expanded.
void ExpectSameNodes(const dtNavMeshQuery& query, const LocalPathSearch& ours) {
    const dtNodePool& pool = *query.getNodePool();
    ASSERT_EQ(ours.NodeCount(), pool.getNodeCount());
    for (int i = 1; i <= pool.getNodeCount(); ++i) {
        const dtNode& theirs = *pool.getNodeAtIdx(static_cast<unsigned int>(i));
        const LocalPathSearch::Node* node = ours.FindNode(theirs.id);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(std::memcmp(node->pos, theirs.pos, sizeof(theirs.pos)), 0);
        EXPECT_EQ(std::memcmp(&node->cost, &theirs.cost, sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(&node->total, &theirs.total, sizeof(float)), 0);
        EXPECT_EQ((node->flags & LocalPathSearch::NODE_OPEN) != 0, (theirs.flags & DT_NODE_OPEN) != 0);
        EXPECT_EQ((node->flags & LocalPathSearch::NODE_CLOSED) != 0, (theirs.flags & DT_NODE_CLOSED) != 0);
    }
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
        {"a pool that runs out of nodes", 400, 256, 48},
    };
    const std::vector<Corridor> corridors = Corridors(240);
    const dtNavMesh& navMesh = *mesh.Detour().Mesh();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        dtNavMeshQuery* query = dtAllocNavMeshQuery();
        ASSERT_TRUE(dtStatusSucceed(query->init(&navMesh, test.nodes)));
        LocalPathSearch ours(test.nodes);
        // Another filter than the mesh's own, so the costs are weighted.
        dtQueryFilter filter;
        filter.setAreaCost(RC_WALKABLE_AREA, 1.37f);
        int differing = 0;
        for (const Corridor& c : corridors) {
            std::vector<dtPolyRef> expected(static_cast<size_t>(test.maxFound));
            std::vector<dtPolyRef> got(static_cast<size_t>(test.maxFound));
            const int n = DetourAnswer(*query, filter, c, test.iterations, expected.data(), test.maxFound);
            const int m = ours.Run(mesh.Detour().Links(), filter, c.polys.data(), static_cast<int>(c.polys.size()), c.start, c.end,
                                   test.iterations, got.data(), test.maxFound);
            ASSERT_EQ(m, n);
            expected.resize(static_cast<size_t>(n));
            got.resize(static_cast<size_t>(m));
            EXPECT_EQ(got, expected);
            if (c.polys.front() != c.polys.back()) ExpectSameNodes(*query, ours);
            // The answer put at the corridor's head, in a buffer with room to spare or one the
            // corridor fills, where a longer head cuts the tail (the room is never less than the
            // answer, as Detour's merge needs).
            for (const size_t room : {static_cast<size_t>(DetourMesh::MAX_PATH_POLYS),
                                      std::max(c.polys.size(), static_cast<size_t>(n))}) {
                std::vector<dtPolyRef> theirs = c.polys;
                std::vector<dtPolyRef> mine = c.polys;
                theirs.resize(room);
                mine.resize(room);
                const int size = static_cast<int>(c.polys.size());
                const int maxPath = static_cast<int>(room);
                const int a = dtMergeCorridorStartShortcut(theirs.data(), size, maxPath, expected.data(), n);
                const int b = ours.MergeStartShortcut(mine.data(), size, maxPath, got.data(), m);
                ASSERT_EQ(b, a);
                EXPECT_EQ(mine, theirs);
            }
            differing += expected != std::vector<dtPolyRef>(c.polys.begin(), c.polys.begin() + std::min<size_t>(n, c.polys.size()));
        }
        // The cases meet answers that leave the corridor, not only ones that follow it.
        if (test.iterations > 1) {
            EXPECT_GT(differing, 0);
        }
        dtFreeNavMeshQuery(query);
    }
}

TEST_F(LocalPathSearchBesideDetour, FailsWhereDetourFails) {
    Corridor c = Corridors(1)[0];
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
        spoiled.polys.resize(3);
        spoiled.start[1] = test.startY;
        if (test.poly >= 0) spoiled.polys[static_cast<size_t>(test.poly)] = 0;
        dtPolyRef found[32];
        EXPECT_EQ(DetourAnswer(*mesh.Detour().Query(), *mesh.Detour().Filter(), spoiled, 32, found, 32), 0);
        EXPECT_EQ(LocalPathSearch(64).Run(mesh.Detour().Links(), *mesh.Detour().Filter(), spoiled.polys.data(), 3, spoiled.start,
                                          spoiled.end, 32, found, 32),
                  0);
    }
}

}  // namespace
}  // namespace eng

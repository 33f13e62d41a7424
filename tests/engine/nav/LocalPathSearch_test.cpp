#include "engine/nav/LocalPathSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <DetourNavMeshBuilder.h>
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

// Polygon flag of the rectangles the weighted filter keeps out.
constexpr unsigned short FLAG_CLOSED = 2;

// Three by three tiles of 10 × 10, each cut into three by three rectangles at its own places, so
// an edge on a tile's border meets two or three polygons across it over parts of its length:
// Detour's links across it cover parts of the edge and their portals are clamped to them, which
// Recast's tiles, whose border vertices match, never need. The rectangles have three areas, and
// one per tile carries FLAG_CLOSED.
struct CutTiles {
    static constexpr int TILES = 3;
    static constexpr float SIZE = 10.0f;
    static constexpr float CELL = 0.25f;  // 40 cells a tile

    CutTiles() {
        dtNavMeshParams params{};
        params.tileWidth = SIZE;
        params.tileHeight = SIZE;
        params.maxTiles = 16;
        params.maxPolys = 16;
        mesh = dtAllocNavMesh();
        ok = mesh && dtStatusSucceed(mesh->init(&params));
        for (int tz = 0; tz < TILES && ok; ++tz) {
            for (int tx = 0; tx < TILES && ok; ++tx) ok = AddTile(tx, tz);
        }
    }
    ~CutTiles() { dtFreeNavMesh(mesh); }
    CutTiles(const CutTiles&) = delete;
    CutTiles& operator=(const CutTiles&) = delete;

    bool AddTile(int tx, int tz) {
        // Cuts in cells, different in each tile.
        const unsigned short xs[4] = {0, static_cast<unsigned short>(9 + 5 * ((tx + 2 * tz) % 3)),
                                      static_cast<unsigned short>(25 + 4 * ((2 * tx + tz) % 3)), 40};
        const unsigned short zs[4] = {0, static_cast<unsigned short>(8 + 6 * ((tx + tz) % 3)),
                                      static_cast<unsigned short>(27 + 3 * ((tx * tz) % 3)), 40};
        std::vector<unsigned short> verts;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) verts.insert(verts.end(), {xs[i], 0, zs[j]});
        }
        constexpr int NVP = 4;
        constexpr unsigned short WALL = 0xffff;
        std::vector<unsigned short> polys;
        std::vector<unsigned short> flags;
        std::vector<unsigned char> areas;
        const auto vert = [](int i, int j) { return static_cast<unsigned short>(i * 4 + j); };
        const auto poly = [](int i, int j) { return static_cast<unsigned short>(i * 3 + j); };
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Edges west (x-), north (z+), east (x+), south (z-); 0x8000 | side marks a
                // tile border: 0 x-, 1 z+, 2 x+, 3 z-.
                const unsigned short west = i > 0 ? poly(i - 1, j) : tx > 0 ? 0x8000 : WALL;
                const unsigned short north = j < 2 ? poly(i, j + 1) : tz < TILES - 1 ? 0x8001 : WALL;
                const unsigned short east = i < 2 ? poly(i + 1, j) : tx < TILES - 1 ? 0x8002 : WALL;
                const unsigned short south = j > 0 ? poly(i, j - 1) : tz > 0 ? 0x8003 : WALL;
                polys.insert(polys.end(), {vert(i, j), vert(i, j + 1), vert(i + 1, j + 1), vert(i + 1, j), west,
                                           north, east, south});
                flags.push_back(static_cast<unsigned short>(NAV_FLAG_WALK | (poly(i, j) == (tx + tz) % 9 ? FLAG_CLOSED : 0)));
                areas.push_back(static_cast<unsigned char>(1 + (i + 2 * j + tx) % 3));
            }
        }
        dtNavMeshCreateParams p{};
        p.verts = verts.data();
        p.vertCount = 16;
        p.polys = polys.data();
        p.polyFlags = flags.data();
        p.polyAreas = areas.data();
        p.polyCount = 9;
        p.nvp = NVP;
        p.walkableHeight = 2.0f;
        p.walkableRadius = 0.5f;
        p.walkableClimb = 0.4f;
        p.tileX = tx;
        p.tileY = tz;
        p.bmin[0] = static_cast<float>(tx) * SIZE;
        p.bmin[2] = static_cast<float>(tz) * SIZE;
        p.bmax[0] = p.bmin[0] + SIZE;
        p.bmax[1] = 1.0f;
        p.bmax[2] = p.bmin[2] + SIZE;
        p.cs = CELL;
        p.ch = CELL;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&p, &data, &size)) return false;
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return false;
        }
        return true;
    }

    dtNavMesh* mesh = nullptr;
    bool ok = false;
};

// A small generator of its own, so the corridors are the same on every library.
struct Rand {
    uint32_t state;
    float Unit() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

// The polygons need not reach the end point: a corridor that was cut short keeps its original end.
struct Corridor {
    std::vector<dtPolyRef> polys;
    float start[3];
    float end[3];
};

// A mesh to search, its query and links, and the square its ground covers.
struct SearchMesh {
    const char* what;
    const dtNavMesh* mesh;
    dtNavMeshQuery* query;
    const PolyLinkTable* links;
    float lo;
    float hi;
    dtQueryFilter filter;  // weighted costs; on the cut tiles, closed rectangles kept out

    // A point on the mesh near a random spot, and its polygon.
    dtPolyRef RandomPoint(Rand& rand, float* point) const {
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        for (;;) {
            const float p[3] = {rand.Between(lo, hi), 0.5f, rand.Between(lo, hi)};
            dtPolyRef ref = 0;
            query->findNearestPoly(p, extents, &filter, &ref, point);
            if (ref != 0) return ref;
        }
    }

    // Detour's polygon path between two points.
    std::vector<dtPolyRef> Path(dtPolyRef from, const float* a, dtPolyRef to, const float* b) const {
        dtPolyRef polys[DetourMesh::MAX_PATH_POLYS];
        int count = 0;
        query->findPath(from, to, a, b, &filter, polys, &count, DetourMesh::MAX_PATH_POLYS);
        return {polys, polys + count};
    }

    // Corridors as walkers hold them: shortest ones, ones cut short before their end, and ones
    // that go by a detour (through a third point), where the local search finds shorter ways.
    std::vector<Corridor> Corridors(int count) const {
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
};

class LocalPathSearchBesideDetour : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(city.Build(SmallCity()).ok);
        ASSERT_TRUE(cut.ok);
        cutQuery = dtAllocNavMeshQuery();
        ASSERT_TRUE(dtStatusSucceed(cutQuery->init(cut.mesh, DetourMesh::MAX_SEARCH_NODES)));
        cutLinks.Build(*cut.mesh);

        DetourMesh& detour = city.Detour();
        meshes.push_back({"a small city", detour.Mesh(), detour.Query(), &detour.Links(), -39.0f, 39.0f, {}});
        meshes.back().filter.setAreaCost(RC_WALKABLE_AREA, 1.37f);
        meshes.push_back({"cut tiles", cut.mesh, cutQuery, &cutLinks, 0.2f, 29.8f, {}});
        for (int area = 1; area <= 3; ++area) meshes.back().filter.setAreaCost(area, 0.6f + 0.45f * static_cast<float>(area));
        meshes.back().filter.setExcludeFlags(FLAG_CLOSED);
    }
    void TearDown() override { dtFreeNavMeshQuery(cutQuery); }

    NavMesh city;
    CutTiles cut;
    dtNavMeshQuery* cutQuery = nullptr;
    PolyLinkTable cutLinks;
    std::vector<SearchMesh> meshes;
};

// Detour's own sliced search and partial answer, as a corridor's topology pass calls it (which
// then merges the answer into the corridor).
int DetourAnswer(dtNavMeshQuery& query, const dtQueryFilter& filter, const Corridor& c, int iterations,
                 dtPolyRef* found, int maxFound) {
    int count = 0;
    const int n = static_cast<int>(c.polys.size());
    // The search aims at the corridor's last polygon but at the original end point, which lies
    // elsewhere when the corridor was cut short.
    query.initSlicedFindPath(c.polys[0], c.polys[static_cast<size_t>(n - 1)], c.start, c.end, &filter);
    query.updateSlicedFindPath(iterations, nullptr);
    const dtStatus status = query.finalizeSlicedFindPathPartial(c.polys.data(), n, found, &count, maxFound);
    // A failure becomes a count of 0, the same form in which Run reports it, so the two can be
    // compared directly.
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
        {"a pool that runs out of nodes", 400, 256, 40},
    };
    for (const SearchMesh& on : meshes) {
        SCOPED_TRACE(on.what);
        const std::vector<Corridor> corridors = on.Corridors(240);
        for (const Case& test : cases) {
            SCOPED_TRACE(test.what);
            std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
            ASSERT_TRUE(dtStatusSucceed(query->init(on.mesh, test.nodes)));
            LocalPathSearch ours(test.nodes);
            int differing = 0;
            for (const Corridor& c : corridors) {
                std::vector<dtPolyRef> expected(static_cast<size_t>(test.maxFound));
                std::vector<dtPolyRef> got(static_cast<size_t>(test.maxFound));
                const int size = static_cast<int>(c.polys.size());
                const int n = DetourAnswer(*query, on.filter, c, test.iterations, expected.data(), test.maxFound);
                const int m = ours.Run(*on.links, on.filter, c.polys.data(), size, c.start, c.end, test.iterations,
                                       got.data(), test.maxFound);
                ASSERT_EQ(m, n);
                expected.resize(static_cast<size_t>(n));
                got.resize(static_cast<size_t>(m));
                EXPECT_EQ(got, expected);
                if (c.polys.front() != c.polys.back()) ExpectSameNodes(*query, ours);
                // The answer put at the corridor's head, in a buffer with room to spare or one the
                // corridor fills, where a longer head cuts the tail (the room is never less than
                // the answer, as Detour's merge needs).
                for (const size_t room : {static_cast<size_t>(DetourMesh::MAX_PATH_POLYS),
                                          std::max(c.polys.size(), static_cast<size_t>(n))}) {
                    std::vector<dtPolyRef> theirs = c.polys;
                    std::vector<dtPolyRef> mine = c.polys;
                    theirs.resize(room);
                    mine.resize(room);
                    const int maxPath = static_cast<int>(room);
                    const int a = dtMergeCorridorStartShortcut(theirs.data(), size, maxPath, expected.data(), n);
                    const int b = ours.MergeStartShortcut(mine.data(), size, maxPath, got.data(), m);
                    ASSERT_EQ(b, a);
                    EXPECT_EQ(mine, theirs);
                }
                const size_t head = std::min(expected.size(), c.polys.size());
                differing += expected != std::vector<dtPolyRef>(c.polys.begin(), c.polys.begin() + static_cast<long>(head));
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
    const Corridor c = on.Corridors(1)[0];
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
        EXPECT_EQ(DetourAnswer(*on.query, on.filter, spoiled, 32, found, 32), 0);
        EXPECT_EQ(LocalPathSearch(64).Run(*on.links, on.filter, spoiled.polys.data(), 3, spoiled.start, spoiled.end,
                                          32, found, 32),
                  0);
    }
}

}  // namespace
}  // namespace eng

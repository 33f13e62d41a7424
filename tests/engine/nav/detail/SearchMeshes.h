#pragma once
// The meshes the side-by-side tests of the polygon searches run Detour's searches and ours on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>
#include <Recast.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/DetourMesh.h"
#include "engine/nav/detail/PolyLinkTable.h"
#include "engine/nav/detail/PolySearch.h"

namespace eng::test {

using namespace nav_detail;

inline constexpr float TERRACE_HEIGHT = 5.0f;

// A small city over several tiles: blocks of different sizes on a grid of streets, a narrow
// alley, and a raised square reached by a ramp, so polygons of every shape meet at tile borders
// and on slopes; and a terrace over a street with no way up, which no search from below reaches.
inline NavBuildInput SmallCity() {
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
    input.AddGroundRect(-40.0f, -9.0f, -36.0f, -2.0f, TERRACE_HEIGHT);
    return input;
}

// Polygon flag of the rectangles the weighted filter keeps out.
inline constexpr unsigned short FLAG_CLOSED = 2;

// Three by three tiles of 10 × 10, each cut into three by three rectangles at its own places, so
// an edge on a tile's border meets two or three polygons across it over parts of its length:
// Detour's links across it cover parts of the edge and their portals are clamped to them, which
// Recast's tiles, whose border vertices match, never need. The rectangles have three areas, and
// one per tile carries FLAG_CLOSED. Every other tile has no bounding-volume tree, so Detour's
// polygon queries walk its polygons instead.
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
                polys.insert(polys.end(), {vert(i, j), vert(i, j + 1), vert(i + 1, j + 1), vert(i + 1, j), west, north,
                                           east, south});
                flags.push_back(
                    static_cast<unsigned short>(NAV_FLAG_WALK | (poly(i, j) == (tx + tz) % 9 ? FLAG_CLOSED : 0)));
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
        p.buildBvTree = (tx + tz) % 2 == 0;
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

// A small generator of its own, so the tests search between the same points on every library.
struct Rand {
    uint32_t state;
    float Unit() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

// A mesh to search, its query and links, and the square its ground covers.
struct SearchMesh {
    const char* what;
    const dtNavMesh* mesh;
    dtNavMeshQuery* query;
    const PolyLinkTable* links;
    float lo;
    float hi;
    float apartY;          // the height of ground apart from the rest (the city's terrace, the closed rectangles)
    dtQueryFilter filter;  // weighted costs; on the cut tiles, closed rectangles kept out

    // A point on the ground near a random spot, and its polygon, one the filter lets in.
    dtPolyRef RandomPoint(Rand& rand, float* point) const { return RandomPoint(rand, point, filter, 0.5f); }
    // The same among the polygons another filter lets in, near a given height.
    dtPolyRef RandomPoint(Rand& rand, float* point, const dtQueryFilter& among, float height) const {
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        for (;;) {
            const float p[3] = {rand.Between(lo, hi), height, rand.Between(lo, hi)};
            dtPolyRef ref = 0;
            query->findNearestPoly(p, extents, &among, &ref, point);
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
};

struct Pair {
    dtPolyRef from;
    dtPolyRef to;
    float start[3];
    float end[3];
};

// Starts and ends as walkers ask for them, and ends no search reaches: on the city's terrace, in
// the cut tiles' rectangles the filter keeps out.
inline std::vector<Pair> Pairs(const SearchMesh& on, int count) {
    Rand rand{777u};
    const dtQueryFilter any;  // lets in every polygon
    std::vector<Pair> pairs(static_cast<size_t>(count));
    for (size_t i = 0; i < pairs.size(); ++i) {
        Pair& p = pairs[i];
        p.from = on.RandomPoint(rand, p.start);
        p.to = i % 4 == 3 ? on.RandomPoint(rand, p.end, any, on.apartY) : on.RandomPoint(rand, p.end);
    }
    return pairs;
}

class SearchMeshes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(city.Build(SmallCity()).ok);
        ASSERT_TRUE(cut.ok);
        cutQuery = dtAllocNavMeshQuery();
        ASSERT_TRUE(dtStatusSucceed(cutQuery->init(cut.mesh, DetourMesh::MAX_SEARCH_NODES)));
        if (DetourMesh::UsesCopies()) cutLinks.Build(*cut.mesh);

        DetourMesh& detour = city.Detour();
        meshes.push_back(
            {"a small city", detour.Mesh(), detour.Query(), &detour.Links(), -39.0f, 39.0f, TERRACE_HEIGHT + 0.5f, {}});
        meshes.back().filter.setAreaCost(RC_WALKABLE_AREA, 1.37f);
        meshes.push_back({"cut tiles", cut.mesh, cutQuery, &cutLinks, 0.2f, 29.8f, 0.5f, {}});
        for (int area = 1; area <= 3; ++area)
            meshes.back().filter.setAreaCost(area, 0.6f + 0.45f * static_cast<float>(area));
        meshes.back().filter.setExcludeFlags(FLAG_CLOSED);
    }
    void TearDown() override { dtFreeNavMeshQuery(cutQuery); }

    NavMesh city;
    CutTiles cut;
    dtNavMeshQuery* cutQuery = nullptr;
    PolyLinkTable cutLinks;
    std::vector<SearchMesh> meshes;
};

// The meshes for the side-by-side tests of the copies of Detour's searches. The copies promise
// the answers of one version of the library; on another they are not used, and not tested.
class CopySearchMeshes : public SearchMeshes {
protected:
    void SetUp() override {
        if (!DetourMesh::UsesCopies()) GTEST_SKIP() << "this Detour is not the version the copies mirror";
        SearchMeshes::SetUp();
    }
};

// Every node of Detour's last search has its twin in ours, bit for bit: the polygon and the tile
// side it was entered across, where the search entered it, its cost, its estimate, whether it is
// open or expanded and, with `parents`, the node it was reached from (Detour's sliced search turns
// the parents along its answer around when it finishes).
inline void ExpectSameNodes(const dtNavMeshQuery& query, const PolySearch& ours, bool parents) {
    const dtNodePool& pool = *query.getNodePool();
    ASSERT_EQ(ours.NodeCount(), pool.getNodeCount());
    for (int i = 1; i <= pool.getNodeCount(); ++i) {
        const dtNode& theirs = *pool.getNodeAtIdx(static_cast<unsigned int>(i));
        const PolySearch::Node* node = ours.FindNode(theirs.id, static_cast<uint8_t>(theirs.state));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(std::memcmp(node->pos, theirs.pos, sizeof(theirs.pos)), 0);
        EXPECT_EQ(std::memcmp(&node->cost, &theirs.cost, sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(&node->total, &theirs.total, sizeof(float)), 0);
        EXPECT_EQ((node->flags & PolySearch::NODE_OPEN) != 0, (theirs.flags & DT_NODE_OPEN) != 0);
        EXPECT_EQ((node->flags & PolySearch::NODE_CLOSED) != 0, (theirs.flags & DT_NODE_CLOSED) != 0);
        if (!parents) continue;
        const dtNode* theirParent = pool.getNodeAtIdx(theirs.pidx);
        const PolySearch::Node* parent = ours.Parent(*node);
        ASSERT_EQ(parent != nullptr, theirParent != nullptr);
        if (parent) {
            EXPECT_EQ(parent->ref, theirParent->id);
            EXPECT_EQ(parent->state, theirParent->state);
        }
    }
}

}  // namespace eng::test

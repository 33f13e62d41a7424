/*
 * Builds navigation meshes from the two small fixture inputs and checks the tile graph, the
 * nearest-point lookup, the path search and the refusal of bad input. The tests on the fixture
 * class each get one building built afresh; the others build their own meshes, since they compare
 * thread counts, start from an unbuilt mesh or build again over a good one. Positions near walls
 * and edges are checked with a tolerance, because the mesh is made of cells and does not follow
 * the geometry exactly.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/engine/nav/NavFixtures.h"

namespace eng {
namespace {

using test::InsideFootprint;

// googletest makes a new object of this class for each test, so no test sees another's mesh. A
// failed assertion in SetUp skips the test body, which is why the tests use the tiles and settings
// without checking the build again.
class NavMeshOneBuilding : public ::testing::Test {
protected:
    void SetUp() override {
        result = mesh.Build(test::OneBuilding());
        ASSERT_TRUE(result.ok) << result.error;
    }
    NavMesh mesh;
    // Kept beside the mesh so that the counts the build reports can be compared with what the
    // tiles really hold.
    NavBuildResult result;
};

TEST_F(NavMeshOneBuilding, GraphHasTilesInGridOrderWithNodesOnTheGround) {
    // 40 units / (64 cells × 0.3) = 2.08 → a 3 × 3 grid of tiles.
    ASSERT_EQ(mesh.Tiles().size(), 9u);
    EXPECT_EQ(result.tileCount, 9);
    int nodes = 0;
    for (size_t i = 0; i < mesh.Tiles().size(); ++i) {
        const NavTile& tile = mesh.Tiles()[i];
        // Tiles lie row by row along x, so index 5 has to be x 2, z 1: 1 * 3 + 2 = 5.
        EXPECT_EQ(tile.z * 3 + tile.x, static_cast<int>(i));
        EXPECT_FALSE(tile.nodes.empty()) << "tile " << i;
        for (const NavNode& node : tile.nodes) {
            const glm::vec3 p = node.position.ToWorld();
            EXPECT_NEAR(p.y, 0.0f, 0.25f);
            // The box reaches only 0.1 to the sides, so a node off the mesh cannot pass by finding
            // a polygon further away. The 0.5 up and down leaves room for the ground's height in
            // the mesh.
            const auto onMesh = mesh.NearestPoint(p, {0.1f, 0.5f, 0.1f});
            ASSERT_TRUE(onMesh.has_value()) << "node at " << p.x << ", " << p.z << " is not on the mesh";
        }
        nodes += static_cast<int>(tile.nodes.size());
    }
    EXPECT_EQ(nodes, result.nodeCount);
    EXPECT_GE(result.nodeCount, result.polygonCount);
    EXPECT_GT(result.buildMilliseconds, 0.0);
}

// The roof search reaches 2 to each side of the middle, well within the footprint's 5, and down to
// 8 - 10 = -2, below the ground. Finding nothing therefore means that neither the roof nor the
// ground under the building became mesh.
TEST_F(NavMeshOneBuilding, RoofAndFootprintAreNotWalkable) {
    for (const NavTile& tile : mesh.Tiles()) {
        for (const NavNode& node : tile.nodes) {
            // The footprint is widened by 0.4, so a node at x 5.3, z 0 fails although it is
            // outside the wall itself.
            EXPECT_FALSE(InsideFootprint(node.position.ToWorld(), 5.0f + 0.4f));
        }
    }
    // Searched from the roof with a box that reaches the ground but stays inside the footprint.
    EXPECT_FALSE(mesh.NearestPoint({0.0f, 8.0f, 0.0f}, {2.0f, 10.0f, 2.0f}).has_value());
    // Next to the wall the mesh keeps the agent's radius of clearance.
    const auto nearWall = mesh.NearestPoint({5.2f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
    ASSERT_TRUE(nearWall.has_value());
    // The bound gives way by 0.35, a little over one 0.3 cell, as the mesh's edge need not lie
    // exactly one radius from the wall.
    EXPECT_GE(nearWall->x, 5.0f + mesh.Settings().agentRadius - 0.35f);
}

TEST_F(NavMeshOneBuilding, PathGoesAroundTheBuilding) {
    NavPath path;
    ASSERT_EQ(mesh.FindPath({-12.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f}, path), enPathStatus::COMPLETE);
    ASSERT_TRUE(path.complete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.back().x, 12.0f, 0.05f);
    // Measuring begins at the start point, so a path whose first corner is the start merely adds a
    // leg of length zero.
    glm::vec3 from{-12.0f, 0.0f, 0.0f};
    float length = 0.0f;
    for (const glm::vec3& c : path.corners) {
        // No leg crosses the footprint: test its midpoint and ends.
        EXPECT_FALSE(InsideFootprint((from + c) * 0.5f, 5.0f));
        EXPECT_FALSE(InsideFootprint(c, 5.0f));
        length += glm::distance(from, c);
        from = c;
    }
    // The straight line is 24 long and goes through the building. Round a corner of the footprint
    // it is about 8.6 + 10 + 8.6 = 27.2, so 24.5 tells the two apart without fixing the exact
    // route.
    EXPECT_GT(length, 24.5f);
}

// The end lies 2 behind the west wall at x -5. The search has to answer with a partial path that
// stops one agent radius in front of that wall, not with a failure.
TEST_F(NavMeshOneBuilding, DestinationInsideTheBuildingEndsAtItsWall) {
    NavPath path;
    ASSERT_EQ(mesh.FindPath({-12.0f, 0.0f, 0.0f}, {-3.0f, 0.0f, 0.0f}, path), enPathStatus::PARTIAL);
    ASSERT_FALSE(path.corners.empty());
    const glm::vec3 last = path.corners.back();
    EXPECT_FALSE(InsideFootprint(last, 5.0f));
    EXPECT_NEAR(last.x, -5.0f - mesh.Settings().agentRadius, 0.4f);
}

TEST_F(NavMeshOneBuilding, NodePositionConvertsToItsWorldPoint) {
    // Tile 4 is the middle one of the 3 × 3 grid, x 1 and z 1.
    const NavNode& node = mesh.Tiles()[4].nodes.front();
    const glm::vec3 world = node.position.ToWorld();
    EXPECT_FLOAT_EQ(world.x, static_cast<float>(node.position.x) / 1000.0f);
    EXPECT_FLOAT_EQ(world.y, static_cast<float>(node.position.y) / 1000.0f);
    EXPECT_FLOAT_EQ(world.z, static_cast<float>(node.position.z) / 1000.0f);
    // The way back has to give the same integers: the float error of a division by 1000 is far
    // below the half thousandth that would change the rounding.
    EXPECT_EQ(Int3::FromWorld(world), node.position);
}

// The values tell rounding from its neighbours: -1234.6 cut toward zero would give -1234 instead
// of -1235, and -0.4 rounded down would give -1 instead of 0.
TEST(Int3, RoundsToTheNearestThousandthBothSidesOfZero) {
    EXPECT_EQ(Int3::FromWorld({1.2344f, -1.2346f, 0.0004f}), (Int3{1234, -1235, 0}));
    EXPECT_EQ(Int3::FromWorld({-0.0004f, 250.0f, -19.9995f}), (Int3{0, 250000, -20000}));
    const glm::vec3 back = Int3{-1500, 2, 40000}.ToWorld();
    EXPECT_FLOAT_EQ(back.x, -1.5f);
    EXPECT_FLOAT_EQ(back.y, 0.002f);
    EXPECT_FLOAT_EQ(back.z, 40.0f);
}

// Nodes are compared by index, so the order within each tile has to agree as well as the set of
// nodes. With nine tiles and up to eight threads, the order in which tiles are finished must not
// show in the result.
TEST(NavMesh, SameInputGivesTheSameGraphWhateverTheThreadCount) {
    NavBuildSettings single;
    single.maxThreads = 1;
    NavBuildSettings many;
    many.maxThreads = 8;
    NavMesh a;
    NavMesh b;
    ASSERT_TRUE(a.Build(test::OneBuilding(), single).ok);
    ASSERT_TRUE(b.Build(test::OneBuilding(), many).ok);
    ASSERT_EQ(a.Tiles().size(), b.Tiles().size());
    for (size_t i = 0; i < a.Tiles().size(); ++i) {
        ASSERT_EQ(a.Tiles()[i].nodes.size(), b.Tiles()[i].nodes.size()) << "tile " << i;
        for (size_t j = 0; j < a.Tiles()[i].nodes.size(); ++j)
            EXPECT_EQ(a.Tiles()[i].nodes[j].position, b.Tiles()[i].nodes[j].position);
    }
}

TEST(NavMesh, PathStatusSaysWhyAPathIsShortOrMissing) {
    NavMesh mesh;
    NavPath path;
    EXPECT_EQ(mesh.FindPath({0, 0, 0}, {1, 0, 0}, path), enPathStatus::NO_MESH);
    ASSERT_TRUE(mesh.Build(test::TwoIslands()).ok);

    struct Case {
        glm::vec3 from, to;
        enPathStatus expected;
    };
    // The first island ends at x -5 and the second begins at x 5. The third case starts 40 beyond
    // the ground's edge at x -20, and the last one ends 30 above the ground.
    const Case cases[] = {
        {{-15, 0, 0}, {-8, 0, 2}, enPathStatus::COMPLETE},
        {{-15, 0, 0}, {15, 0, 0}, enPathStatus::PARTIAL},  // the other island
        {{-60, 0, 0}, {-8, 0, 0}, enPathStatus::START_OFF_MESH},
        {{-15, 0, 0}, {-15, 30, 0}, enPathStatus::END_OFF_MESH},
    };
    for (const Case& c : cases) {
        const enPathStatus status = mesh.FindPath(c.from, c.to, path);
        EXPECT_EQ(status, c.expected) << ToString(status) << " to " << c.to.x << ", " << c.to.y;
        // One path object serves all cases, so the off-mesh cases, which follow a partial path
        // with corners, also show that a failed search leaves no old corners behind.
        EXPECT_EQ(path.corners.empty(), !PathFound(status));
    }
    // A partial path ends on this island's edge nearest to the unreachable end.
    ASSERT_EQ(mesh.FindPath({-15, 0, 0}, {15, 0, 0}, path), enPathStatus::PARTIAL);
    EXPECT_NEAR(path.corners.back().x, -5.0f - mesh.Settings().agentRadius, 0.4f);
}

TEST(NavMesh, BadInputIsRefusedWithWhereAndTheOldMeshStays) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(test::OneBuilding()).ok);
    // Read after the good build, so that a refused build which still counted as a new generation
    // would be noticed.
    const uint32_t generation = mesh.Generation();
    const size_t tiles = mesh.Tiles().size();

    // The message is searched for within the error, so the text around it may change, but the
    // named triangle, vertex or obstacle may not.
    struct Case {
        const char* what;
        NavBuildInput input;
        NavBuildSettings settings;
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"no ground", {}, {}, "no ground triangles"});
    {
        NavBuildInput bad = test::OneBuilding();
        bad.indices.push_back(0);
        cases.push_back({"stray index", bad, {}, "not a whole number of triangles"});
    }
    {
        NavBuildInput bad = test::OneBuilding();
        // Three indices make a triangle, so index 4 belongs to triangle 4 / 3 = 1, counted from
        // zero.
        bad.indices[4] = 99;
        cases.push_back({"index past the vertices", bad, {}, "triangle 1: index 99 is past the 4 vertices"});
    }
    {
        NavBuildInput bad = test::OneBuilding();
        bad.vertices[2].y = std::numeric_limits<float>::quiet_NaN();
        cases.push_back({"NaN vertex", bad, {}, "vertex 2: not a finite position"});
    }
    {
        NavBuildInput bad = test::OneBuilding();
        // The building is obstacle 0, which makes this box obstacle 1. Its x runs from 3 down to
        // 1.
        bad.AddBox({3, 0, 3}, {1, 4, 4});
        cases.push_back({"inverted box", bad, {}, "obstacle 1: min is above max"});
    }
    {
        NavBuildSettings bad;
        bad.tileSize = 4;
        cases.push_back({"tiny tiles", test::OneBuilding(), bad, "tile size 4"});
    }
    {
        NavBuildInput walls;  // only a vertical wall: nothing to walk on
        walls.AddTriangle({0, 0, 0}, {0, 5, 0}, {5, 0, 0});
        cases.push_back({"no walkable ground", walls, {}, "no walkable ground"});
    }
    // All the builds go to the same mesh, one after another, so the checks after the loop cover
    // every kind of refusal.
    for (const Case& c : cases) {
        const NavBuildResult result = mesh.Build(c.input, c.settings);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
    }
    EXPECT_TRUE(mesh.IsBuilt());
    EXPECT_EQ(mesh.Generation(), generation);
    EXPECT_EQ(mesh.Tiles().size(), tiles);
}

}  // namespace
}  // namespace eng

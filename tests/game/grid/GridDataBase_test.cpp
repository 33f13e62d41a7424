/*
 * Builds small grids over box colliders and checks what a cell records for a ground hit, a roof
 * hit and a miss, then the queries that read those cells and the debug drawing made from them.
 * MakeGrid lays the colliders, creates the component and runs frames so that the scene start
 * builds the grid; tests that set the component up by hand or change its mask later call
 * CreateGrid themselves. Cells are addressed row first, while world x follows the column and world
 * z the row. The last two tests need no scene and check the view volume and the sphere mesh alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>
#include "GridFixture.h"

#include "engine/render/RenderQueue.h"
#include "game/grid/GridGizmoView.h"

using game::GridCell;
using game::GridDataBase;

namespace {

using GridBuildTest = GridFixture;

TEST_F(GridBuildTest, AllGroundGridIsWalkableWithCellsOnTheGround) {
    GridDataBase& g = MakeGrid(3, 4);
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.Columns(), 4);
    EXPECT_EQ(log.Count("Create Grid Complete"), 1u) << "built once, when the scene starts";
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const GridCell& cell = At(r, c);
            EXPECT_TRUE(cell.isAvailability && cell.isHit) << r << "," << c;
            // positionX holds the row and positionY the column, so positionX goes with world z and
            // positionY with world x. Swapping them would still pass on a square grid's diagonal,
            // but not here.
            EXPECT_EQ(cell.positionX, r);
            EXPECT_EQ(cell.positionY, c);
            EXPECT_NEAR(cell.worldPosition.x, ColumnAt(r, c).x, 1e-5f);
            EXPECT_NEAR(cell.worldPosition.z, ColumnAt(r, c).z, 1e-5f);
            EXPECT_NEAR(cell.worldPosition.y, 0.0f, 1e-4f);
            EXPECT_EQ(cell.parent, nullptr);
        }
}

TEST_F(GridBuildTest, BuildingCellIsBlockedWithItsPositionOnTheRoof) {
    MakeGrid(3, 4, {{1, 2}});
    // isHit and isAvailability are separate facts. The ray stops on the roof at y = 3, so the cell
    // is hit, but the Building layer is not in groundMask, so it cannot be walked on.
    const GridCell& roof = At(1, 2);
    EXPECT_FALSE(roof.isAvailability);
    EXPECT_TRUE(roof.isHit);
    EXPECT_NEAR(roof.worldPosition.y, ROOF, 1e-4f);
    EXPECT_NEAR(roof.worldPosition.x, ColumnAt(1, 2).x, 1e-5f);
    EXPECT_TRUE(At(1, 1).isAvailability && At(0, 2).isAvailability) << "neighbours stay ground";
}

TEST_F(GridBuildTest, GridFollowsTheObjectsPosition) {
    AddGround();
    rows = 1;
    columns = 2;
    grid = world->CreateObject("Grid")->AddComponent<GridDataBase>();
    grid->GetTransform().SetPosition({10, 2, -4});
    // Two columns across a width of 2 centred on x = 10 lie at 9.5 and 10.5, and the single row
    // lies at z = -4. The box spans y from -3 to 7, so the ground top at 0 is inside it and the
    // hit height stays a world height, not one relative to the object.
    grid->sizeCube = {2, 10, 1};
    grid->countCellX = 2;
    grid->countCellZ = 1;
    grid->groundMask = eng::LayerBit(ground);
    grid->CreateGrid();
    EXPECT_NEAR(At(0, 1).worldPosition.x, 10.5f, 1e-5f);
    EXPECT_NEAR(At(0, 1).worldPosition.z, -4.0f, 1e-5f);
    EXPECT_NEAR(At(0, 1).worldPosition.y, 0.0f, 1e-4f);
}

// A ray that hits nothing leaves a blocked cell at the ray's end, so every entry reads as a cell.
TEST_F(GridBuildTest, RayThatHitsNothingGivesABlockedCellOnTheBoxFloor) {
    // The four columns lie at x = -1.5, -0.5, 0.5 and 1.5, so the first two are over ground and
    // the last two over nothing. MakeGrid gets false below because its own ground would reach
    // under all of them.
    AddGround(-2.0f, 0.0f);  // ground under x < 0 only
    MakeGrid(2, 4, {}, false);
    for (int r = 0; r < 2; ++r) {
        EXPECT_TRUE(At(r, 0).isAvailability && At(r, 1).isAvailability);
        for (int c : {2, 3}) {
            const GridCell& miss = At(r, c);
            EXPECT_FALSE(miss.isAvailability);
            EXPECT_FALSE(miss.isHit);
            EXPECT_NEAR(miss.worldPosition.y, -5.0f, 1e-5f) << "the bottom face of the box";
            EXPECT_EQ(miss.positionX, r);
            EXPECT_EQ(miss.positionY, c);
        }
    }
    // The nearest walkable column is 1, at x = -0.5. Its rows lie at z = -0.5 and 0.5, equally far
    // from z = 0, so row 0 wins as the first visited. The blocked cells at x = 1.5 are nearer and
    // must not be picked.
    const GridCell& nearest = grid->FindNearestCell({10.0f, 0.0f});
    EXPECT_EQ(&nearest, &At(0, 1)) << "misses are passed over; ties keep the first column-major cell";
}

TEST_F(GridBuildTest, OnlyGroundMaskLayersAreWalkable) {
    MakeGrid(1, 3, {{0, 1}});
    grid->groundMask = eng::LayerBit(ground) | eng::LayerBit(building);
    // The new mask takes effect only through another CreateGrid, which reads the same colliders
    // again. The cells are fetched anew through At after each rebuild.
    grid->CreateGrid();
    EXPECT_TRUE(At(0, 1).isAvailability) << "a roof counts once its layer is ground";
    // With an empty mask no layer counts as ground, so even cells over plain ground become
    // blocked.
    grid->groundMask = 0;
    grid->CreateGrid();
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(At(0, c).isAvailability);
}

// Bad settings are refused with a line saying which, and leave a grid without cells that every
// query still answers.
TEST_F(GridBuildTest, BadSettingsLeaveAnEmptyGridAndSayWhy) {
    struct Case {
        const char* name;
        int countX, countZ;
        glm::vec3 size;
        const char* expected;
    };
    // Each case breaks one setting and keeps the others valid, so the message must name that one.
    // NaN has its own case because it compares false with every number, and a plain test for size
    // <= 0 would let it through.
    const Case cases[] = {
        {"no columns", 0, 2, {2, 10, 2}, "countCellX must be at least 1, got 0"},
        {"negative rows", 2, -1, {2, 10, 2}, "countCellZ must be at least 1, got -1"},
        {"flat box", 2, 2, {2, 0, 2}, "sizeCube"},
        {"box of no number", 2, 2, {2, 10, std::nanf("")}, "sizeCube"},
    };
    // Real ground is present, so an empty grid can come only from the refused settings and not
    // from rays that miss.
    AddGround();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the checks below expect exactly one line. No frames run in
        // this test, so that line comes from the direct CreateGrid call.
        log.Clear();
        auto* g = world->CreateObject("Grid")->AddComponent<GridDataBase>();
        g->countCellX = c.countX;
        g->countCellZ = c.countZ;
        g->sizeCube = c.size;
        g->groundMask = eng::LayerBit(ground);
        g->CreateGrid();
        EXPECT_EQ(g->Rows(), 0);
        EXPECT_TRUE(g->Cells().empty());
        EXPECT_FALSE(log.Contains("Create Grid Complete"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, eng::enLogLevel::ERROR);
        EXPECT_EQ(log.Lines()[0].module, "grid");
        EXPECT_NE(log.Lines()[0].message.find(c.expected), std::string::npos) << log.Lines()[0].message;
        EXPECT_NE(log.Lines()[0].message.find("'Grid'"), std::string::npos) << "names the object";

        // Even without cells the search returns a reference, so callers need no null check and
        // must look at isAvailability instead. Passing that cell on to GetNeighbour has to give an
        // empty list.
        GridCell& none = g->FindNearestCell({0, 0});
        EXPECT_FALSE(none.isAvailability);
        EXPECT_TRUE(g->GetNeighbour(none).empty());
        g->ClearParent();
    }
}

using NearestCellTest = GridFixture;

TEST_F(NearestCellTest, PicksTheNearestWalkableHitPoint) {
    MakeGrid(3, 4, {{0, 0}});
    // The point's second component is world z. Cell (0,0) at (-1.5, -1) is closest but blocked;
    // (0,1) at (-0.5, -1) has squared distance 0.82 and (1,0) at (-1.5, 0) has 1.22, so (0,1)
    // wins.
    EXPECT_EQ(&grid->FindNearestCell({-1.4f, -1.1f}), &At(0, 1)) << "(0,0) is a roof, next nearest wins";
    EXPECT_EQ(&grid->FindNearestCell({0.6f, 0.1f}), &At(1, 2));
    EXPECT_EQ(&grid->FindNearestCell({100.0f, 100.0f}), &At(2, 3)) << "far outside the box";
}

TEST_F(NearestCellTest, TiesKeepTheFirstCellColumnByColumn) {
    // The point is as far from (row 1, column 0) as from (row 0, column 1); columns are visited
    // in the outer loop, so the cell of column 0 comes first.
    MakeGrid(2, 2, {{0, 0}, {1, 1}});
    // Both free cells are √0.5 from the origin. A search with rows in the outer loop would return
    // (0,1) instead.
    EXPECT_EQ(&grid->FindNearestCell({0.0f, 0.0f}), &At(1, 0));
}

struct UnwalkableCase {
    const char* name;
    bool withGround;
    std::vector<std::pair<int, int>> buildings;
};

// Each case is a scene with no walkable cell, either because no ray hits or because each hit is a
// roof.
class UnwalkableGridTest : public GridFixture, public ::testing::WithParamInterface<UnwalkableCase> {};

TEST_P(UnwalkableGridTest, NearestCellIsAFreshDefaultCell) {
    if (GetParam().withGround) AddGround();
    // Must come before AddBuilding, which places boxes through ColumnAt and so reads these fields.
    // With both still 0, building (0,0) would stand at x = 0.5 instead of -0.5. The buildings are
    // added here because MakeGrid takes an initializer_list, which a vector cannot be passed as.
    rows = columns = 2;
    for (auto [r, c] : GetParam().buildings) AddBuilding(r, c);
    MakeGrid(2, 2, {}, false);
    At(0, 0).parent = &At(1, 1);  // a link left in the grid must not show in the default cell

    GridCell& none = grid->FindNearestCell({0.2f, 0.3f});
    EXPECT_FALSE(none.isAvailability);
    EXPECT_EQ(none.worldPosition, glm::vec3(0.0f));
    EXPECT_EQ(none.positionX, 0);
    EXPECT_EQ(none.positionY, 0);
    EXPECT_EQ(none.parent, nullptr);
    // Compares addresses, not values, because a grid entry with the same contents would still be
    // the wrong object to hand out.
    const auto& cells = grid->Cells();
    EXPECT_TRUE(std::none_of(cells.begin(), cells.end(), [&](const GridCell& cell) { return &cell == &none; }))
        << "belongs to no grid entry";
}

// The case names become part of the test names, where GoogleTest allows no spaces, so they are
// written as one word.
INSTANTIATE_TEST_SUITE_P(EmptyOrBlocked, UnwalkableGridTest,
                         ::testing::Values(UnwalkableCase{"NothingUnderTheBox", false, {}},
                                           UnwalkableCase{"EveryCellARoof", true, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}),
                         [](const auto& p) { return std::string(p.param.name); });

using NeighbourTest = GridFixture;

// On a 3-row × 4-column grid each index keeps to its own extent: rows 0..2, columns 0..3.
TEST_F(NeighbourTest, CornersEdgesAndInnerCellsOnANonSquareGrid) {
    MakeGrid(3, 4, {{1, 1}});
    struct Case {
        int row, column;
        std::size_t count;
    };
    // The extents differ so that mixing them up shows: if columns were limited to 0..2 like the
    // rows, cell (1,2) would have 5 neighbours instead of 8.
    const Case cases[] = {
        {0, 0, 3}, {0, 3, 3}, {2, 0, 3}, {2, 3, 3},  // corners
        {0, 1, 5}, {1, 0, 5}, {1, 3, 5}, {2, 2, 5},  // edges
        {1, 1, 8}, {1, 2, 8},                        // inner
    };
    for (const Case& c : cases) {
        const auto around = grid->GetNeighbour(At(c.row, c.column));
        EXPECT_EQ(around.size(), c.count) << c.row << "," << c.column;
        for (const GridCell* n : around) {
            EXPECT_LE(std::abs(n->positionX - c.row), 1);
            EXPECT_LE(std::abs(n->positionY - c.column), 1);
            EXPECT_FALSE(n->positionX == c.row && n->positionY == c.column);
        }
    }
    const auto inner = grid->GetNeighbour(At(1, 2));
    std::vector<std::pair<int, int>> order;
    for (const GridCell* n : inner) order.emplace_back(n->positionX, n->positionY);
    const std::vector<std::pair<int, int>> expected{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    EXPECT_EQ(order, expected) << "row step outer, column step inner; the blocked (1,1) is included";
}

TEST_F(NeighbourTest, ClearParentAndDistance) {
    MakeGrid(2, 3, {{1, 2}});
    At(0, 0).parent = &At(0, 1);
    At(1, 1).parent = &At(0, 0);
    grid->ClearParent();
    for (const GridCell& cell : grid->Cells()) EXPECT_EQ(cell.parent, nullptr);

    EXPECT_FLOAT_EQ(GridDataBase::GetDistance(At(0, 0), At(1, 1)), std::sqrt(2.0f));
    // Cell (1,2) is a roof at y = 3. Counting its height would give √(1 + 1 + 9) = √11 rather than
    // √2.
    EXPECT_FLOAT_EQ(GridDataBase::GetDistance(At(0, 1), At(1, 2)), std::sqrt(2.0f)) << "the roof's height is ignored";
}

using GizmoTest = GridFixture;

TEST_F(GizmoTest, DebugViewShowsTheBoxAndColouredHitsOnlyWhenSwitchedOn) {
    // The columns lie at x = -1, 0 and 1. With ground ending at 0.5 they give a roof hit, a ground
    // hit and a miss, one of each kind.
    AddGround(-2.0f, 0.5f);  // nothing under the last column
    MakeGrid(1, 3, {{0, 0}}, false);
    game::GridGizmos gizmos;
    grid->CollectGizmos(gizmos);
    EXPECT_FALSE(gizmos.visible);
    EXPECT_TRUE(gizmos.spheres.empty());

    grid->isGizmos = true;
    // The same gizmos object is filled again on purpose: each call has to bring it in line with
    // the current isGizmos, here from hidden to shown and at the end back to hidden.
    grid->CollectGizmos(gizmos);
    EXPECT_TRUE(gizmos.visible);
    // The box is 3 × 10 × 1 around the origin, so each edge end is a corner at ±1.5, ±5, ±0.5.
    for (const glm::vec3& p : gizmos.boxEdges) {
        EXPECT_FLOAT_EQ(std::abs(p.x), 1.5f);
        EXPECT_FLOAT_EQ(std::abs(p.y), 5.0f);
        EXPECT_FLOAT_EQ(std::abs(p.z), 0.5f);
    }
    // The 24 points are read in pairs, start then end, which makes the twelve edges of the box.
    for (int i = 0; i < 24; i += 2) {
        const glm::vec3 d = glm::abs(gizmos.boxEdges[i + 1] - gizmos.boxEdges[i]);
        EXPECT_EQ((d.x > 0) + (d.y > 0) + (d.z > 0), 1) << "each edge runs along one axis";
    }
    ASSERT_EQ(gizmos.spheres.size(), 2u) << "the miss has no sphere";
    EXPECT_EQ(gizmos.spheres[0].colour, game::GridGizmos::BLOCKED_COLOUR);
    EXPECT_NEAR(gizmos.spheres[0].center.y, ROOF, 1e-4f);
    EXPECT_EQ(gizmos.spheres[1].colour, game::GridGizmos::GROUND_COLOUR);
    EXPECT_FLOAT_EQ(gizmos.spheres[1].radius, 1.0f);

    // Drawn as twelve edges and one batch of tinted sphere copies, each at its hit point.
    eng::RenderQueue queue;
    // The handle's value does not matter; it is only compared with the mesh of the batch.
    const eng::MeshHandle sphere{7};
    const game::ViewVolume everything(glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, -100.0f, 100.0f));
    game::AddGizmoDraws(gizmos, sphere, everything, queue);
    ASSERT_EQ(queue.Lines().size(), 12u);
    EXPECT_EQ(queue.Lines()[0].colour, game::GridGizmos::BOX_COLOUR);
    ASSERT_EQ(queue.Batches().size(), 1u);
    EXPECT_EQ(queue.Batches()[0].mesh, sphere);
    ASSERT_EQ(queue.Instances().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const eng::InstanceData& copy = queue.Instances()[i];
        EXPECT_EQ(copy.tint, gizmos.spheres[i].colour);
        // Column 3 of the model matrix is the translation. The length of column 0 is the scale
        // along x, which equals the radius because the sphere mesh has radius 1.
        const glm::vec3 at(copy.model[3]);
        EXPECT_NEAR(glm::distance(at, gizmos.spheres[i].center), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(glm::vec3(copy.model[0])), 1.0f, 1e-5f) << "radius 1";
    }

    // A view whose left edge passes half a radius right of the ground sphere's centre still
    // shows that sphere's side, and nothing of the roof's sphere one cell further left.
    queue.Clear();
    const float groundX = gizmos.spheres[1].center.x;
    // The ground sphere spans x from -1 to 1 and the roof's from -2 to 0. A left edge at 0.5 cuts
    // the first and clears the second, so a test of centres alone would wrongly drop both.
    const game::ViewVolume oneSide(glm::ortho(groundX + 0.5f, groundX + 2.5f, -100.0f, 100.0f, -100.0f, 100.0f));
    game::AddGizmoDraws(gizmos, sphere, oneSide, queue);
    ASSERT_EQ(queue.Instances().size(), 1u);
    EXPECT_EQ(queue.Instances()[0].tint, game::GridGizmos::GROUND_COLOUR);
    grid->isGizmos = false;
    grid->CollectGizmos(gizmos);
    queue.Clear();
    game::AddGizmoDraws(gizmos, sphere, everything, queue);
    EXPECT_TRUE(queue.Lines().empty() && queue.Instances().empty()) << "switched off again";
}

// A camera at the origin looking down −z with a 90° view: what its picture can show of a sphere.
TEST(GizmoViewVolume, SpheresWhollyOutsideTheViewAreLeftOut) {
    const glm::mat4 viewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 0.5f, 50.0f);
    // With a 90° view and aspect 1, the side planes at depth 10 pass through ±10. A centre at x =
    // 12 is 2/√2 ≈ 1.41 outside the slanted plane, more than the radius of 1, while one at 10.5 is
    // about 0.35 outside and still shows.
    const game::ViewVolume view(viewProjection);
    const struct {
        glm::vec3 center;
        bool seen;
        const char* where;
    } cases[] = {
        {{0.0f, 0.0f, -10.0f}, true, "straight ahead"},
        {{0.0f, 0.0f, 10.0f}, false, "behind"},
        {{0.0f, 0.0f, -60.0f}, false, "beyond the far plane"},
        {{12.0f, 0.0f, -10.0f}, false, "off to the right"},
        {{10.5f, 0.0f, -10.0f}, true, "across the right edge by less than its radius"},
        {{0.0f, -12.0f, -10.0f}, false, "below"},
    };
    for (const auto& c : cases) EXPECT_EQ(view.Touches(c.center, 1.0f), c.seen) << c.where;
}

// The sphere's bars lie on its three unit circles: every corner within a bar's thickness of
// radius 1, and each circle in its own plane.
TEST(GizmoSphere, ThreeCirclesOfBarsAroundTheCentre) {
    const eng::MeshData mesh = game::WireSphereMesh();
    ASSERT_FALSE(mesh.vertices.empty());
    const float w = game::GridGizmoView::LINE_WIDTH;
    int onPlane[3] = {0, 0, 0};  // corners near the planes x = 0, y = 0 and z = 0
    for (const eng::Vertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.position), 1.0f, w) << "a corner far from the unit sphere";
        // Adds 1 for a corner within a bar's width of the plane. A corner where two circles cross
        // lies near two planes and counts for both, so the totals may exceed the number of
        // corners.
        for (int axis = 0; axis < 3; ++axis) onPlane[axis] += std::abs(v.position[axis]) <= w;
    }
    const int corners = static_cast<int>(mesh.vertices.size());
    // This is a lower bound, not an exact count: a circle's own corners all lie near its plane,
    // and the other two circles add a few where they cross it.
    for (int axis = 0; axis < 3; ++axis) EXPECT_GE(onPlane[axis], corners / 3) << "a circle is missing";
}

}  // namespace

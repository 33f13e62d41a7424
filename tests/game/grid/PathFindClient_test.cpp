/*
 * Walks a PathFindClient over small grids and checks the route it plans, the line it draws and the
 * place it ends at. A test builds its grid first, then a client through MakeClient, and calls
 * MoveToPoint, which plans the route before it returns. Route and line are emptied when the walk
 * ends, so they are read before WalkToTheEnd steps the frames. The client and line pointers are
 * null until MakeClient has run.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "GridFixture.h"
#include "engine/render/scene/LineRenderer.h"
#include "game/grid/PathFindClient.h"

using game::GridCell;
using game::PathFindClient;

namespace {

class ClientTest : public GridFixture {
protected:
    // A client with its line, standing at POSITION.
    PathFindClient& MakeClient(const glm::vec3& position) {
        eng::SceneObject* object = world->CreateObject("Walker");
        object->transform.SetPosition(position);
        line = object->AddComponent<eng::LineRenderer>();
        client = object->AddComponent<PathFindClient>();
        world->Step(FRAME);
        return *client;
    }

    std::vector<std::pair<int, int>> Route() const {
        std::vector<std::pair<int, int>> out;
        for (const GridCell* cell : client->path) out.emplace_back(cell->positionX, cell->positionY);
        return out;
    }

    glm::vec3 Position() const { return client->GetTransform().Position(); }

    // Steps frames until the walk ends, recording where the client stood after each.
    std::vector<glm::vec3> WalkToTheEnd(int maxFrames = 2000) {
        std::vector<glm::vec3> trail;
        // The cap keeps a walk that never arrives from hanging the run: at 60 frames a second 2000
        // frames are about 33 seconds. Reaching it is not reported here, so tests check IsWalking
        // or the final position afterwards.
        for (int i = 0; i < maxFrames && client->IsWalking(); ++i) {
            world->Step(FRAME);
            trail.push_back(Position());
        }
        return trail;
    }

    static float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    eng::LineRenderer* line = nullptr;
    PathFindClient* client = nullptr;
};

TEST_F(ClientTest, WalksToItsStartCellThenAlongTheRouteAndHidesTheLine) {
    MakeGrid(1, 5);  // cells at x = -2 .. 2 on z = 0
    // 0.4 along x and 0.3 along z from the first cell's centre at (-2, 0) make a distance of 0.5,
    // which is three steps of 1/6.
    MakeClient({-2.4f, 0.0f, 0.3f});
    const GridCell& start = At(0, 0);
    const GridCell& target = At(0, 4);

    client->MoveToPoint(At(0, 4));
    EXPECT_EQ(Route(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 4}})) << "the straight run keeps only its ends";
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->Positions()[0], start.worldPosition + glm::vec3(0, 0.1f, 0));
    EXPECT_EQ(line->Positions()[1], target.worldPosition + glm::vec3(0, 0.1f, 0));
    EXPECT_TRUE(client->IsWalking());

    const auto trail = WalkToTheEnd();
    ASSERT_FALSE(client->IsWalking()) << "the walk ends";
    // It reaches the start cell before it moves on, and never leaves the row after that.
    std::size_t atStart = 0;
    // Finds the first frame that ends inside the arrival radius; the trail is split there into the
    // approach and the walk along the row.
    while (atStart < trail.size() && GroundDistance(trail[atStart], start.worldPosition) >= client->minDistanceTopoint)
        ++atStart;
    ASSERT_LT(atStart, trail.size()) << "never came to the start cell";
    for (std::size_t i = 1; i <= atStart; ++i)
        EXPECT_LT(GroundDistance(trail[i], start.worldPosition), GroundDistance(trail[i - 1], start.worldPosition));
    for (std::size_t i = atStart; i < trail.size(); ++i) EXPECT_NEAR(trail[i].z, 0.0f, 1e-5f);
    // At 10 units a second and 60 frames a second a step is 1/6 of a unit: 0.5 to the start cell
    // and 4 along the row take 3 + 24 steps, plus one arrival step at each cell; the first step
    // is taken inside MoveToPoint.
    EXPECT_EQ(trail.size(), 3u + 1u + 24u + 1u - 1u);

    EXPECT_LT(GroundDistance(Position(), target.worldPosition), client->minDistanceTopoint);
    EXPECT_EQ(line->PositionCount(), 0) << "the line is hidden at the end";
    EXPECT_TRUE(client->path.empty());
}

TEST_F(ClientTest, RouteWithADiagonalCornerLosesItsMiddleCell) {
    MakeGrid(3, 3, {{0, 1}, {1, 1}});
    MakeClient(ColumnAt(2, 0));
    // (2,1) and (1,2) survive the trimming: (1,2) is two columns away from (2,0), and (0,2) is two
    // rows away from (2,1), so neither pair are neighbours.
    client->MoveToPoint(At(0, 2));
    // The search gives (2,0) (1,0) (2,1) (1,2) (0,2); (2,1) neighbours (2,0), so (1,0) goes.
    EXPECT_EQ(Route(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {1, 2}, {0, 2}}));
    WalkToTheEnd();
    EXPECT_LT(GroundDistance(Position(), At(0, 2).worldPosition), client->minDistanceTopoint);
}

TEST_F(ClientTest, BlockedOrUnreachableTargetGivesAOneCellRouteWalkedStraight) {
    // Column 2 is a wall of roofs; (1,4) lies behind it.
    MakeGrid(3, 5, {{0, 2}, {1, 2}, {2, 2}});
    for (std::pair<int, int> targetIndices : {std::pair{1, 2}, std::pair{1, 4}}) {
        SCOPED_TRACE(testing::Message() << "target " << targetIndices.first << "," << targetIndices.second);
        client = nullptr;
        MakeClient(ColumnAt(1, 0));
        GridCell& target = At(targetIndices.first, targetIndices.second);
        client->MoveToPoint(target);
        // The route holds the target alone, without the client's own cell in front, whether the
        // target is itself blocked, as (1,2) is, or only cut off, as (1,4) is.
        EXPECT_EQ(Route(), (std::vector<std::pair<int, int>>{targetIndices}));
        EXPECT_EQ(line->PositionCount(), 1);
        const auto trail = WalkToTheEnd();
        for (const glm::vec3& p : trail) EXPECT_NEAR(p.z, target.worldPosition.z, 1e-5f) << "straight at it";
        // Measured on all three axes, because GroundDistance would also accept a client that
        // stopped on the floor below the roof.
        EXPECT_LT(glm::distance(Position(), target.worldPosition), 1e-4f) << "height included: onto the roof";
        // Grid and world are kept for the second target, so the first walker is removed; client
        // must not be used again until MakeClient sets it.
        world->Destroy(&client->Object());
    }
}

TEST_F(ClientTest, TargetUnderTheClientGivesOneCellAndStops) {
    MakeGrid(2, 2);
    MakeClient(ColumnAt(1, 1) + glm::vec3(0.2f, 0.0f, 0.0f));
    client->MoveToPoint(At(1, 1));
    EXPECT_EQ(Route(), (std::vector<std::pair<int, int>>{{1, 1}}));
    WalkToTheEnd();
    EXPECT_FALSE(client->IsWalking());
    EXPECT_LT(GroundDistance(Position(), At(1, 1).worldPosition), client->minDistanceTopoint);

    // Standing on it already: the walk ends inside the call, with nothing left running.
    client->MoveToPoint(At(1, 1));
    EXPECT_FALSE(client->IsWalking());
    // A walk that finishes inside MoveToPoint has to leave 0 here, not the id of a routine that is
    // already over.
    EXPECT_EQ(client->moveRoutine, 0u);
    EXPECT_TRUE(client->path.empty());
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(ClientTest, NewTargetDuringAWalkReplacesTheRouteAndTheLine) {
    MakeGrid(3, 5);
    MakeClient(ColumnAt(1, 0));
    client->MoveToPoint(At(1, 4));
    // Six frames at 1/6 of a unit each move it about one unit of the four, so it is under way but
    // far from its target.
    for (int i = 0; i < 6; ++i) world->Step(FRAME);
    const glm::vec3 halfway = Position();
    ASSERT_GT(halfway.x, ColumnAt(1, 0).x);

    client->MoveToPoint(At(0, 0));
    EXPECT_EQ(client->targetCell, &At(0, 0));
    ASSERT_FALSE(client->path.empty());
    EXPECT_EQ(client->path.back(), &At(0, 0));
    EXPECT_EQ(line->Positions().back(), At(0, 0).worldPosition + glm::vec3(0, 0.1f, 0));
    WalkToTheEnd();
    EXPECT_LT(GroundDistance(Position(), At(0, 0).worldPosition), client->minDistanceTopoint)
        << "the old walk no longer pulls it on";
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(ClientTest, RebuiltGridEndsTheWalkInsteadOfReadingOldCells) {
    MakeGrid(1, 5);
    MakeClient(ColumnAt(0, 0));
    client->MoveToPoint(At(0, 4));
    world->Step(FRAME);
    grid->CreateGrid();
    // The route points at cells of the grid that was just replaced, so the walk has to notice the
    // rebuild on its very next frame, before it reads a cell.
    world->Step(FRAME);
    EXPECT_FALSE(client->IsWalking());
    EXPECT_TRUE(client->path.empty());
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(ClientTest, ClientIsReachedThroughItsSingleton) {
    MakeGrid(1, 2);
    MakeClient(ColumnAt(0, 0));
    EXPECT_EQ(PathFindClient::Instance(), client);
    EXPECT_EQ(game::GridDataBase::Instance(), grid);
}

}  // namespace

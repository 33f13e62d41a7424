#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "GridFixture.h"
#include "game/grid/GridRoute.h"

using game::GridCell;

namespace {

using Indices = std::vector<std::pair<int, int>>;

Indices IndicesOf(const std::vector<GridCell*>& path) {
    Indices out;
    for (const GridCell* cell : path) out.emplace_back(cell->positionX, cell->positionY);
    return out;
}

class RouteTest : public GridFixture {
protected:
    std::vector<GridCell*> Cells(const Indices& indices) {
        std::vector<GridCell*> out;
        for (auto [r, c] : indices) out.push_back(&At(r, c));
        return out;
    }
    Indices Search(std::pair<int, int> from, std::pair<int, int> to) {
        grid->ClearParent();
        GridCell& target = At(to.first, to.second);
        reached = game::SearchGreedy(*grid, At(from.first, from.second), target);
        return IndicesOf(game::RouteFromParents(target));
    }
    bool reached = false;
};

TEST_F(RouteTest, SearchHeadsStraightForTheTargetOnOpenGround) {
    MakeGrid(3, 6);
    EXPECT_EQ(Search({1, 0}, {1, 5}), (Indices{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}));
    EXPECT_TRUE(reached);
    EXPECT_EQ(Search({0, 0}, {2, 2}), (Indices{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(Search({2, 4}, {2, 4}), (Indices{{2, 4}})) << "start is the target";
}

// Rows 0 and 1 of the middle column are roofs. From (2,0) both (1,0) and (2,1) are √5 from the
// target: the tie keeps (1,0), the earlier entry. (1,0) then reaches (2,1) again, which is appended
// a second time and takes (1,0) as its last parent, so the route runs back through (1,0).
TEST_F(RouteTest, SearchKeepsTheEarliestTieAndTheLastParent) {
    MakeGrid(3, 3, {{0, 1}, {1, 1}});
    EXPECT_EQ(Search({2, 0}, {0, 2}), (Indices{{2, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 2}}));
    EXPECT_TRUE(reached);
}

// A dead end on the way round (S start, T target, # roofs):
//   ....#
//   S#.#.
//   ####.
//   #...#
//   T##..
// Later copies of closed cells stay in the open list, are picked again and hand their unclosed
// neighbours a new parent; a search that kept each cell in the list once would route via (1,2).
TEST_F(RouteTest, SearchReexpandsCopiesOfClosedCells) {
    MakeGrid(5, 5, {{0, 4}, {1, 1}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}, {3, 4}, {4, 1}, {4, 2}});
    EXPECT_EQ(Search({1, 0}, {4, 0}),
              (Indices{{1, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 4}, {3, 3}, {3, 2}, {3, 1}, {4, 0}}));
    EXPECT_TRUE(reached);
}

TEST_F(RouteTest, BlockedOrUnreachableTargetLeavesTheTargetAlone) {
    // Column 2 is a wall of roofs, so nothing right of it can be reached from the left.
    MakeGrid(3, 5, {{0, 2}, {1, 2}, {2, 2}, {1, 1}});
    EXPECT_EQ(Search({0, 0}, {1, 1}), (Indices{{1, 1}})) << "a roof never enters the open list";
    EXPECT_FALSE(reached);
    EXPECT_EQ(Search({0, 0}, {1, 4}), (Indices{{1, 4}})) << "behind the wall";
    EXPECT_FALSE(reached);
}

TEST_F(RouteTest, DeleteErrorCellsDropsTheMiddleOfDiagonalCorners) {
    MakeGrid(4, 4);
    struct Case {
        const char* name;
        Indices route, expected;
    };
    const Case cases[] = {
        {"corner", {{0, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 1}}},
        {"straight run untouched", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"two cells", {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}},
        // Both triples are judged on the route as given, so both middles go and the ends of what
        // is left are two rows apart.
        {"overlapping triples", {{0, 0}, {0, 1}, {1, 1}, {1, 2}}, {{0, 0}, {1, 2}}},
    };
    for (const Case& c : cases) {
        auto path = Cells(c.route);
        game::DeleteErrorCells(*grid, path);
        EXPECT_EQ(IndicesOf(path), c.expected) << c.name;
    }
}

TEST_F(RouteTest, DeleteIntermediateCellsKeepsOnlyTheEndsOfStraightRuns) {
    MakeGrid(4, 6);
    struct Case {
        const char* name;
        Indices route, expected;
    };
    const Case cases[] = {
        {"straight row", {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}, {{1, 0}, {1, 4}}},
        {"diagonal run", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {{0, 0}, {3, 3}}},
        {"run then turn", {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 3}}, {{0, 0}, {0, 2}, {1, 3}, {3, 3}}},
        {"zig-zag", {{0, 0}, {1, 1}, {0, 2}, {1, 3}}, {{0, 0}, {1, 1}, {0, 2}, {1, 3}}},
        {"two cells", {{0, 0}, {0, 1}}, {{0, 0}, {0, 1}}},
    };
    for (const Case& c : cases) {
        auto path = Cells(c.route);
        game::DeleteIntermediateCells(path);
        EXPECT_EQ(IndicesOf(path), c.expected) << c.name;
    }
}

}  // namespace

#include "engine/physics/ProximityGrid.h"

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace eng {
namespace {

// The items a gathered box visits, sorted.
std::vector<uint32_t> Found(ProximityGrid& grid, const glm::vec3& min, const glm::vec3& max) {
    const ProximityGrid::Area area = grid.AreaOf(min, max);
    grid.Gather({area});
    std::vector<uint32_t> found;
    grid.Query(area, [&](uint32_t item) { found.push_back(item); });
    std::sort(found.begin(), found.end());
    return found;
}

// Whether a query box around the ground point (x, z) of zero size visits the one item.
bool Visits(ProximityGrid& grid, float x, float z) {
    return !Found(grid, {x, 0, z}, {x, 0, z}).empty();
}

TEST(ProximityGrid, AnItemIsFoundInTheCellOfItsCentreOnly) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        float x;          // the item's centre; z is 0.5, inside cell 0
        float sameCell;   // a point of the item's cell
        float otherCell;  // a point of a neighbouring cell
    } cases[] = {
        {0.0f, 1.9f, -0.1f},   {-0.0f, 0.1f, -0.1f},
        {-1e-7f, -0.1f, 0.0f},  // a negative fraction is in the cell below zero
        {1.9999f, 0.0f, 2.0f}, {2.0f, 3.9f, 1.9999f},
        {-2.0f, -0.1f, -2.1f}, {-2.0001f, -3.9f, -1.9f},
        {-7.5f, -6.5f, -8.5f}, {3e9f, INF, 1e8f},  // far off: all share the outermost cell
        {-3e9f, -INF, -1e8f},  {std::numeric_limits<float>::quiet_NaN(), -INF, 0.0f},  // not a number: the lowest cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ProximityGrid grid(2.0f);
        grid.Place(7, {c.x, 0.9f, 0.5f});
        EXPECT_TRUE(Visits(grid, c.sameCell, 0.5f));
        EXPECT_FALSE(Visits(grid, c.otherCell, 0.5f));
        EXPECT_FALSE(Visits(grid, c.sameCell, -0.5f)) << "the cell below on z";
    }
}

// Items that move (by Place, or by a write to their entry of the centre table), leave and come
// back are found in the cell of their latest centre only, exactly as a scan over every item would
// find them; a write to the entry of an item that left does not bring it back.
TEST(ProximityGrid, QueriesFollowMovesAndRemovalsLikeAFullScan) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-30.0f, 30.0f), nudge(-1.5f, 1.5f), size(0.0f, 6.0f);
    constexpr uint32_t ITEMS = 700;
    std::vector<std::optional<glm::vec3>> at(ITEMS);
    ProximityGrid grid(2.0f);
    auto cell = [](float v) { return int(std::floor(v / 2.0f)); };
    for (int round = 0; round < 40; ++round) {
        for (uint32_t item = 0; item < ITEMS; ++item) {
            const uint32_t draw = rng() % 10;
            if (draw == 0) {
                grid.Remove(item);
                at[item].reset();
                if (item % 2 != 0 && item < grid.ItemCount())
                    grid.Centers()[item] = glm::vec3(coord(rng), 0.9f, coord(rng));
            } else if (draw < 4 || !at[item]) {
                at[item] = glm::vec3(coord(rng), 0.9f, coord(rng));
                grid.Place(item, *at[item]);
            } else if (draw < 8) {
                *at[item] += glm::vec3(nudge(rng), 0.0f, nudge(rng));
                if (draw < 6)
                    grid.Place(item, *at[item]);
                else
                    grid.Centers()[item] = *at[item];
            }
        }
        // All of a round's boxes are gathered together, as the cars of one step are; every other
        // round one of them is too wide to mark cell by cell.
        std::vector<std::pair<glm::vec3, glm::vec3>> boxes;
        std::vector<ProximityGrid::Area> areas;
        for (int query = 0; query < 20; ++query) {
            const glm::vec3 min(coord(rng), 0.0f, coord(rng));
            boxes.emplace_back(
                min, min + glm::vec3(size(rng), 0.0f, size(rng)) * (query == 0 && round % 2 == 0 ? 50.0f : 1.0f));
            areas.push_back(grid.AreaOf(boxes.back().first, boxes.back().second));
        }
        grid.Gather(areas);
        for (int query = 0; query < 20; ++query) {
            const auto& [min, max] = boxes[query];
            std::vector<uint32_t> found, expected;
            grid.Query(areas[query], [&](uint32_t item) { found.push_back(item); });
            std::sort(found.begin(), found.end());
            for (uint32_t item = 0; item < ITEMS; ++item)
                if (at[item] && cell(at[item]->x) >= cell(min.x) && cell(at[item]->x) <= cell(max.x) &&
                    cell(at[item]->z) >= cell(min.z) && cell(at[item]->z) <= cell(max.z))
                    expected.push_back(item);
            ASSERT_EQ(found, expected) << "round " << round << ", query " << query;
        }
    }
}

}  // namespace
}  // namespace eng

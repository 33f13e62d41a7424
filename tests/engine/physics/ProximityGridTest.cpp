#include "engine/physics/ProximityGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

// Whether a query box around the ground point (x, z) of zero size visits the one item.
bool Visits(const ProximityGrid& grid, float x, float z) {
    bool found = false;
    grid.Query({x, 0, z}, {x, 0, z}, [&](uint32_t) { found = true; });
    return found;
}

TEST(ProximityGrid, AnItemIsFoundInTheCellOfItsCentreOnly) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        float x;          // the item's centre; z is 0.5, inside cell 0
        float sameCell;   // a point of the item's cell
        float otherCell;  // a point of a neighbouring cell
    } cases[] = {
        {0.0f, 1.9f, -0.1f},
        {-0.0f, 0.1f, -0.1f},
        {-1e-7f, -0.1f, 0.0f},  // a negative fraction is in the cell below zero
        {1.9999f, 0.0f, 2.0f},
        {2.0f, 3.9f, 1.9999f},
        {-2.0f, -0.1f, -2.1f},
        {-2.0001f, -3.9f, -1.9f},
        {-7.5f, -6.5f, -8.5f},
        {3e9f, INF, 1e8f},  // far off: all share the outermost cell
        {-3e9f, -INF, -1e8f},
        {std::numeric_limits<float>::quiet_NaN(), -INF, 0.0f},  // not a number: the lowest cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ProximityGrid grid(2.0f);
        grid.Add(7, {c.x, 0.9f, 0.5f});
        grid.Build();
        EXPECT_TRUE(Visits(grid, c.sameCell, 0.5f));
        EXPECT_FALSE(Visits(grid, c.otherCell, 0.5f));
        EXPECT_FALSE(Visits(grid, c.sameCell, -0.5f)) << "the cell below on z";
    }
}

}  // namespace
}  // namespace eng

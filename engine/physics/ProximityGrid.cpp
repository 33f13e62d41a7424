#include "engine/physics/ProximityGrid.h"

#include <cassert>

namespace eng {

ProximityGrid::ProximityGrid(float cellSize) : cellSize_(cellSize), invCellSize_(1.0f / cellSize) {
    assert(cellSize > 0.0f);
}

void ProximityGrid::Grow(uint32_t item) { cells_.resize(std::size_t(item) + 1, {NOWHERE, NOWHERE}); }

void ProximityGrid::Gather(const std::vector<Area>& areas) {
    gathered_.clear();
    marks_.fill(0);
    bool everything = false;
    for (const Area& a : areas) {
        if (a.x1 < a.x0 || a.z1 < a.z0) continue;
        if ((int64_t(a.x1) - a.x0 + 1) * (int64_t(a.z1) - a.z0 + 1) > MAX_MARKED_CELLS) {
            everything = true;
            continue;
        }
        for (int32_t cz = a.z0; cz <= a.z1; ++cz)
            for (int32_t cx = a.x0; cx <= a.x1; ++cx) {
                const uint32_t bit = MarkOf(cx, cz);
                marks_[bit >> 6] |= uint64_t{1} << (bit & 63);
            }
    }
    if (areas.empty()) return;
    const uint32_t count = static_cast<uint32_t>(cells_.size());
    for (uint32_t item = 0; item < count; ++item) {
        const Cell c = cells_[item];
        const uint32_t bit = MarkOf(c.cx, c.cz);
        if (everything || (marks_[bit >> 6] >> (bit & 63) & 1) != 0) gathered_.push_back({item, c.cx, c.cz});
    }
}

}  // namespace eng

#include "engine/physics/ProximityGrid.h"

#include <bit>
#include <cassert>

namespace eng {

ProximityGrid::ProximityGrid(float cellSize) : cellSize_(cellSize), invCellSize_(1.0f / cellSize) {
    assert(cellSize > 0.0f);
}

void ProximityGrid::Grow(uint32_t item) {
    centers_.resize(std::size_t(item) + 1, glm::vec3(0.0f));
    placed_.resize((centers_.size() + 63) / 64, 0);
}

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
    const std::size_t words = placed_.size();
    for (std::size_t word = 0; word < words; ++word)
        for (uint64_t bits = placed_[word]; bits != 0; bits &= bits - 1) {
            const uint32_t item = static_cast<uint32_t>(word * 64 + std::countr_zero(bits));
            const glm::vec3& center = centers_[item];
            const int32_t cx = CellOf(center.x), cz = CellOf(center.z);
            const uint32_t bit = MarkOf(cx, cz);
            if (everything || (marks_[bit >> 6] >> (bit & 63) & 1) != 0) gathered_.push_back({item, cx, cz});
        }
}

}  // namespace eng

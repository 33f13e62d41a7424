#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

// Items kept by the ground-plane (x, z) cell of their centre, for "who is near this box"
// questions asked by a few movers about thousands of items. Items are small dense indices
// (slots). Placing an item stores its cell in a dense table; before the questions of a step,
// Gather() takes the items in any of their areas in one pass over that table, and each question
// then reads only those. So an item that moves costs one cell computation and nothing else.
// Buffers keep their capacity, so steps after warm-up do not allocate.
class ProximityGrid {
public:
    // The cells a question covers, bounds included.
    struct Area {
        int32_t x0, x1, z0, z1;
    };

    // CELLSIZE: world units, a few times a typical item's radius (2 for people of radius 0.3).
    explicit ProximityGrid(float cellSize = 2.0f);

    // Files ITEM at CENTER, or moves it there. Inline: every body of the crowd moves each step.
    void Place(uint32_t item, const glm::vec3& center) {
        if (item >= cells_.size()) Grow(item);
        cells_[item] = {CellOf(center.x), CellOf(center.z)};
    }
    // Takes ITEM out; an item never placed is ignored.
    void Remove(uint32_t item) {
        if (item < cells_.size()) cells_[item] = {NOWHERE, NOWHERE};
    }

    // The cells overlapped by the ground-plane box [min, max] (y is ignored). Grow the box by
    // the largest item radius to find overlaps.
    Area AreaOf(const glm::vec3& min, const glm::vec3& max) const {
        return {CellOf(min.x), CellOf(max.x), CellOf(min.z), CellOf(max.z)};
    }
    // Keeps every item whose cell may lie in one of AREAS, for the Query calls that follow; a
    // later Place or Remove is not seen until the next Gather.
    void Gather(const std::vector<Area>& areas);
    // Calls visit(item) once for every gathered item whose cell lies in AREA, which must be one
    // of the areas last gathered; in no particular order.
    template <class Visit>
    void Query(const Area& area, Visit&& visit) const {
        for (const Gathered& g : gathered_)
            if (g.cx >= area.x0 && g.cx <= area.x1 && g.cz >= area.z0 && g.cz <= area.z1) visit(g.item);
    }

    float CellSize() const { return cellSize_; }

private:
    // The cell of an item not in the grid: below every cell CellOf gives, so no area holds it.
    static constexpr int32_t NOWHERE = INT32_MIN;
    // Areas of more cells than this let every item through the gathering pass.
    static constexpr int64_t MAX_MARKED_CELLS = 4096;
    static constexpr uint32_t MARK_BITS = 1u << 16;

    struct Cell {
        int32_t cx, cz;
    };
    struct Gathered {
        uint32_t item;
        int32_t cx, cz;
    };

    int32_t CellOf(float v) const {
        // Clamped so far-off or non-finite coordinates still give a valid cell (NaN: the lowest).
        const float x = v * invCellSize_;
        if (!(x > -1e9f)) return int32_t(-1e9);
        if (x >= 1e9f) return int32_t(1e9);
        // floor by truncation, which rounds toward zero: one less for a negative fraction. Exact
        // in this range, and cheaper than std::floor without SSE4.1.
        const int32_t t = static_cast<int32_t>(x);
        return t - (x < static_cast<float>(t) ? 1 : 0);
    }
    // A cell's bit in the marks; distant cells share bits, and the exact area test sorts them out.
    static uint32_t MarkOf(int32_t cx, int32_t cz) {
        const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
        return h & (MARK_BITS - 1);
    }

    void Grow(uint32_t item);

    float cellSize_;
    float invCellSize_;
    std::vector<Cell> cells_;  // by item; NOWHERE when not in the grid
    std::vector<Gathered> gathered_;
    std::array<uint64_t, MARK_BITS / 64> marks_{};  // cells of the gathered areas, hashed
};

}  // namespace eng

#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

// Items kept by the ground-plane (x, z) cell of their centre, for "who is near this box"
// questions asked by a few movers about thousands of items. Items are small dense indices
// (slots). An item's centre sits in a dense table by item; before the questions of a step,
// Gather() works out every placed item's cell in one pass over that table and keeps those in
// any of the step's areas, and each question then reads only those. So an item that moves costs
// one store: an owner moving thousands at once writes the table directly (Centers()).
// Buffers keep their capacity, so steps after warm-up do not allocate.
class ProximityGrid {
public:
    // The cells a question covers, bounds included.
    struct Area {
        int32_t x0, x1, z0, z1;
    };

    // CELLSIZE: world units, a few times a typical item's radius (2 for people of radius 0.3).
    explicit ProximityGrid(float cellSize = 2.0f);

    // Files ITEM at CENTER, or moves it there.
    void Place(uint32_t item, const glm::vec3& center) {
        if (item >= centers_.size()) Grow(item);
        centers_[item] = center;
        placed_[item >> 6] |= uint64_t{1} << (item & 63);
    }
    // Takes ITEM out; an item never placed is ignored.
    void Remove(uint32_t item) {
        if (item < centers_.size()) placed_[item >> 6] &= ~(uint64_t{1} << (item & 63));
    }
    // The centres by item, at least one past the highest item ever placed: writing a placed
    // item's entry moves it; an entry of an item not placed is never read, and is set anew when
    // it is placed. Valid until the next Place of a new highest item.
    glm::vec3* Centers() { return centers_.data(); }
    uint32_t ItemCount() const { return static_cast<uint32_t>(centers_.size()); }
    const glm::vec3& Center(uint32_t item) const { return centers_[item]; }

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
    // Areas of more cells than this let every item through the gathering pass.
    static constexpr int64_t MAX_MARKED_CELLS = 4096;
    static constexpr uint32_t MARK_BITS = 1u << 16;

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
    // A cell's bit in the marks: the low eight bits of each of its coordinates, so cells 256
    // apart share a bit, and the exact area test sorts them out.
    static uint32_t MarkOf(int32_t cx, int32_t cz) {
        return (static_cast<uint32_t>(cz) & 255u) << 8 | (static_cast<uint32_t>(cx) & 255u);
    }
    bool Marked(uint32_t bit) const { return (marks_[bit >> 6] >> (bit & 63) & 1) != 0; }

    void Grow(uint32_t item);
    // Gathers the placed items among the 64 from item 64 × WORD on whose bits are set in PLACED.
    void GatherWord(std::size_t word, uint64_t placed);

    float cellSize_;
    float invCellSize_;
    std::vector<glm::vec3> centers_;  // by item, a whole number of 64
    std::vector<uint64_t> placed_;    // by item, a bit each: whether it is in the grid
    std::vector<Gathered> gathered_;
    std::array<uint64_t, MARK_BITS / 64> marks_{};  // cells of the gathered areas, hashed
};

}  // namespace eng

#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

// Items bucketed by the ground-plane (x, z) cell of their centre, for "who is near this box"
// questions asked by a few movers about thousands of items. Rebuilt from scratch each step
// (Clear, Add each item, Build: a counting sort), so an item that moves costs nothing until the
// next rebuild. Buffers keep their capacity, so rebuilds after warm-up do not allocate.
class ProximityGrid {
public:
    // CELLSIZE: world units, a few times a typical item's radius (2 for people of radius 0.3).
    explicit ProximityGrid(float cellSize = 2.0f);

    void Clear();
    // Inline: the physics step adds every body of the crowd in one loop.
    void Add(uint32_t item, const glm::vec3& center) { added_.push_back({item, CellOf(center.x), CellOf(center.z), 0}); }
    void Build();

    // Calls visit(item) once for every item whose centre cell overlaps the ground-plane box
    // [min, max] (y is ignored). Grow the box by the largest item radius to find overlaps.
    template <class Visit>
    void Query(const glm::vec3& min, const glm::vec3& max, Visit&& visit) const {
        if (sorted_.empty()) return;
        const int32_t x0 = CellOf(min.x), x1 = CellOf(max.x);
        const int32_t z0 = CellOf(min.z), z1 = CellOf(max.z);
        // A box wider than the crowd is cheaper answered by one pass over every item.
        if (int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > int64_t(sorted_.size())) {
            for (const Entry& e : sorted_)
                if (e.cx >= x0 && e.cx <= x1 && e.cz >= z0 && e.cz <= z1) visit(e.item);
            return;
        }
        for (int32_t cz = z0; cz <= z1; ++cz)
            for (int32_t cx = x0; cx <= x1; ++cx) {
                const uint32_t bucket = BucketOf(cx, cz);
                for (uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
                    const Entry& e = sorted_[i];
                    // Buckets are shared by distant cells; only this cell's items count.
                    if (e.cx == cx && e.cz == cz) visit(e.item);
                }
            }
    }

    float CellSize() const { return cellSize_; }
    uint32_t ItemCount() const { return static_cast<uint32_t>(sorted_.size()); }

private:
    struct Entry {
        uint32_t item;
        int32_t cx, cz;
        uint32_t bucket;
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
    uint32_t BucketOf(int32_t cx, int32_t cz) const {
        const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
        return h & bucketMask_;
    }

    float cellSize_;
    float invCellSize_;
    uint32_t bucketMask_ = 0;
    std::vector<Entry> added_;
    std::vector<Entry> sorted_;
    std::vector<uint32_t> bucketStart_;  // bucket b holds sorted_[bucketStart_[b], bucketStart_[b + 1])
};

}  // namespace eng

#include "engine/physics/ProximityGrid.h"

#include <bit>
#include <cassert>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

ProximityGrid::ProximityGrid(float cellSize) : cellSize_(cellSize), invCellSize_(1.0f / cellSize) {
    assert(cellSize > 0.0f);
}

void ProximityGrid::Grow(uint32_t item) {
    // Whole words of items, so the gathering pass reads four centres at a time without a tail.
    placed_.resize(std::size_t(item) / 64 + 1, 0);
    centers_.resize(placed_.size() * 64, glm::vec3(0.0f));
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
    for (std::size_t word = 0; word < words; ++word) {
        const uint64_t placed = placed_[word];
        if (placed == 0) continue;
        if (!everything) {
            GatherWord(word, placed);
            continue;
        }
        for (uint64_t bits = placed; bits != 0; bits &= bits - 1) {
            const uint32_t item = static_cast<uint32_t>(word * 64 + std::countr_zero(bits));
            gathered_.push_back({item, CellOf(centers_[item].x), CellOf(centers_[item].z)});
        }
    }
}

#if defined(__SSE2__)
void ProximityGrid::GatherWord(std::size_t word, uint64_t placed) {
    // Four centres at a time: their cells exactly as CellOf works them out (the clamps first, a
    // NaN taking the lower bound as maxps gives its second operand for one; then the floor by
    // truncation), and their mark bits, with nothing but vector arithmetic.
    const __m128 scale = _mm_set1_ps(invCellSize_), lowest = _mm_set1_ps(-1e9f), highest = _mm_set1_ps(1e9f);
    const __m128i low8 = _mm_set1_epi32(255);
    alignas(16) int32_t cx[4], cz[4], bit[4];
    for (uint32_t quad = 0; quad < 16; ++quad) {
        const uint32_t lanes = static_cast<uint32_t>(placed >> (quad * 4)) & 15u;
        if (lanes == 0) continue;
        const uint32_t first = static_cast<uint32_t>(word * 64) + quad * 4;
        const float* f = &centers_[first].x;
        const __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
        // a = x0 y0 z0 x1, b = y1 z1 x2 y2, c = z2 x3 y3 z3
        const __m128 x01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 2, 3, 0));  // x0 x1 x2 x2
        const __m128 x23 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2));  // x2 x2 x3 x3
        const __m128 xs = _mm_shuffle_ps(x01, x23, _MM_SHUFFLE(2, 0, 1, 0));
        const __m128 z01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2));  // z0 z0 z1 z1
        const __m128 z23 = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0));  // z2 z2 z3 z3
        const __m128 zs = _mm_shuffle_ps(z01, z23, _MM_SHUFFLE(2, 0, 2, 0));
        auto cells = [&](__m128 v) {
            v = _mm_min_ps(_mm_max_ps(_mm_mul_ps(v, scale), lowest), highest);
            const __m128i t = _mm_cvttps_epi32(v);
            return _mm_add_epi32(t, _mm_castps_si128(_mm_cmplt_ps(v, _mm_cvtepi32_ps(t))));
        };
        const __m128i vx = cells(xs), vz = cells(zs);
        _mm_store_si128(reinterpret_cast<__m128i*>(cx), vx);
        _mm_store_si128(reinterpret_cast<__m128i*>(cz), vz);
        _mm_store_si128(reinterpret_cast<__m128i*>(bit),
                        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(vz, low8), 8), _mm_and_si128(vx, low8)));
        // Nearly every item is far from the cars: the lanes are tested without a branch each.
        uint32_t hits = 0;
        for (uint32_t lane = 0; lane < 4; ++lane) hits |= uint32_t{Marked(static_cast<uint32_t>(bit[lane]))} << lane;
        for (hits &= lanes; hits != 0; hits &= hits - 1) {
            const uint32_t lane = static_cast<uint32_t>(std::countr_zero(hits));
            gathered_.push_back({first + lane, cx[lane], cz[lane]});
        }
    }
}
#else
void ProximityGrid::GatherWord(std::size_t word, uint64_t placed) {
    for (uint64_t bits = placed; bits != 0; bits &= bits - 1) {
        const uint32_t item = static_cast<uint32_t>(word * 64 + std::countr_zero(bits));
        const int32_t cx = CellOf(centers_[item].x), cz = CellOf(centers_[item].z);
        if (Marked(MarkOf(cx, cz))) gathered_.push_back({item, cx, cz});
    }
}
#endif

}  // namespace eng

#pragma once
// Four floats worked on side by side (SSE2 where there is one, a plain loop elsewhere), with the
// few operations the engine's per-person formulas use. Each lane gets exactly what the same
// operations on one float give, rounding included: a formula written once as a template over
// the number type serves one value (float) and four (FloatLanes), with the same results.
#include <cmath>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

#if defined(__SSE2__)

struct LaneMask {
    __m128 bits;
    friend LaneMask operator&(LaneMask a, LaneMask b) { return {_mm_and_ps(a.bits, b.bits)}; }
    // Lane i of the mask as bit i.
    unsigned Bits() const { return static_cast<unsigned>(_mm_movemask_ps(bits)); }
};

struct FloatLanes {
    __m128 v;

    static FloatLanes Load(const float* p) { return {_mm_loadu_ps(p)}; }
    static FloatLanes All(float f) { return {_mm_set1_ps(f)}; }
    void Store(float* p) const { _mm_storeu_ps(p, v); }

    friend FloatLanes operator+(FloatLanes a, FloatLanes b) { return {_mm_add_ps(a.v, b.v)}; }
    friend FloatLanes operator-(FloatLanes a, FloatLanes b) { return {_mm_sub_ps(a.v, b.v)}; }
    friend FloatLanes operator*(FloatLanes a, FloatLanes b) { return {_mm_mul_ps(a.v, b.v)}; }
    friend FloatLanes operator/(FloatLanes a, FloatLanes b) { return {_mm_div_ps(a.v, b.v)}; }
    friend FloatLanes operator-(FloatLanes a) { return {_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))}; }
    friend LaneMask operator>=(FloatLanes a, FloatLanes b) { return {_mm_cmpge_ps(a.v, b.v)}; }
};

inline FloatLanes Sqrt(FloatLanes a) {
    return {_mm_sqrt_ps(a.v)};
}
inline FloatLanes Abs(FloatLanes a) {
    return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)};
}
// The magnitude of `magnitude` with the sign of `sign`, as std::copysign.
inline FloatLanes CopySign(FloatLanes magnitude, FloatLanes sign) {
    const __m128 signBit = _mm_set1_ps(-0.0f);
    return {_mm_or_ps(_mm_andnot_ps(signBit, magnitude.v), _mm_and_ps(signBit, sign.v))};
}
// Per lane: `ifSet` where the mask is set, else `ifClear`.
inline FloatLanes Select(LaneMask mask, FloatLanes ifSet, FloatLanes ifClear) {
    return {_mm_or_ps(_mm_and_ps(mask.bits, ifSet.v), _mm_andnot_ps(mask.bits, ifClear.v))};
}

#else

struct LaneMask {
    bool lane[4];
    friend LaneMask operator&(LaneMask a, LaneMask b) {
        return {{a.lane[0] && b.lane[0], a.lane[1] && b.lane[1], a.lane[2] && b.lane[2], a.lane[3] && b.lane[3]}};
    }
    unsigned Bits() const {
        unsigned bits = 0;
        for (int i = 0; i < 4; ++i) bits |= lane[i] ? 1u << i : 0u;
        return bits;
    }
};

struct FloatLanes {
    float lane[4];

    static FloatLanes Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
    static FloatLanes All(float f) { return {{f, f, f, f}}; }
    void Store(float* p) const {
        for (int i = 0; i < 4; ++i) p[i] = lane[i];
    }
    template <class Op>
    static FloatLanes Each(Op op) {
        return {{op(0), op(1), op(2), op(3)}};
    }

    friend FloatLanes operator+(FloatLanes a, FloatLanes b) {
        return Each([&](int i) { return a.lane[i] + b.lane[i]; });
    }
    friend FloatLanes operator-(FloatLanes a, FloatLanes b) {
        return Each([&](int i) { return a.lane[i] - b.lane[i]; });
    }
    friend FloatLanes operator*(FloatLanes a, FloatLanes b) {
        return Each([&](int i) { return a.lane[i] * b.lane[i]; });
    }
    friend FloatLanes operator/(FloatLanes a, FloatLanes b) {
        return Each([&](int i) { return a.lane[i] / b.lane[i]; });
    }
    friend FloatLanes operator-(FloatLanes a) {
        return Each([&](int i) { return -a.lane[i]; });
    }
    friend LaneMask operator>=(FloatLanes a, FloatLanes b) {
        return {{a.lane[0] >= b.lane[0], a.lane[1] >= b.lane[1], a.lane[2] >= b.lane[2], a.lane[3] >= b.lane[3]}};
    }
};

inline FloatLanes Sqrt(FloatLanes a) {
    return FloatLanes::Each([&](int i) { return std::sqrt(a.lane[i]); });
}
inline FloatLanes Abs(FloatLanes a) {
    return FloatLanes::Each([&](int i) { return std::abs(a.lane[i]); });
}
inline FloatLanes CopySign(FloatLanes magnitude, FloatLanes sign) {
    return FloatLanes::Each([&](int i) { return std::copysign(magnitude.lane[i], sign.lane[i]); });
}
inline FloatLanes Select(LaneMask mask, FloatLanes ifSet, FloatLanes ifClear) {
    return FloatLanes::Each([&](int i) { return mask.lane[i] ? ifSet.lane[i] : ifClear.lane[i]; });
}

#endif

// The same operations on one float, so a formula templated over the number type reads alike.
template <class V>
V Uniform(float f) {
    if constexpr (std::is_same_v<V, float>)
        return f;
    else
        return V::All(f);
}
inline float Sqrt(float a) {
    return std::sqrt(a);
}
inline float Abs(float a) {
    return std::abs(a);
}
inline float CopySign(float magnitude, float sign) {
    return std::copysign(magnitude, sign);
}
inline float Select(bool mask, float ifSet, float ifClear) {
    return mask ? ifSet : ifClear;
}

}  // namespace eng

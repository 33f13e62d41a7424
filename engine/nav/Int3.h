#pragma once
#include <cmath>
#include <cstdint>

#include <glm/vec3.hpp>

namespace eng {

// A position on the navigation graph in thousandths of a world unit, the form the crowd code
// stores node positions in. Exact, so two equal nodes compare equal.
struct Int3 {
    static constexpr int32_t PRECISION = 1000;  // integer steps per world unit

    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    static Int3 FromWorld(const glm::vec3& p) {
        return {static_cast<int32_t>(std::lround(p.x * PRECISION)), static_cast<int32_t>(std::lround(p.y * PRECISION)),
                static_cast<int32_t>(std::lround(p.z * PRECISION))};
    }
    glm::vec3 ToWorld() const {
        constexpr float scale = 1.0f / PRECISION;
        return {static_cast<float>(x) * scale, static_cast<float>(y) * scale, static_cast<float>(z) * scale};
    }
    explicit operator glm::vec3() const { return ToWorld(); }

    bool operator==(const Int3&) const = default;
};

}  // namespace eng

#pragma once
#include <array>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {

// What the grid's debug view draws, as plain data for the renderer: the sampled box as twelve
// edges and one sphere per ray hit, green on ground, red on anything else.
struct GridGizmoSphere {
    glm::vec3 center{0.0f};
    float radius = 1.0f;
    glm::vec4 colour{1.0f};
};

struct GridGizmos {
    static constexpr glm::vec4 GROUND_COLOUR{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 BLOCKED_COLOUR{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 BOX_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};

    bool visible = false;                  // false: draw nothing
    std::array<glm::vec3, 24> boxEdges{};  // 12 segments, two end points each
    std::vector<GridGizmoSphere> spheres;

    void Clear() {
        visible = false;
        boxEdges = {};
        spheres.clear();
    }
};

// The twelve edges of the axis-aligned box at CENTER of SIZE, as segment end-point pairs.
std::array<glm::vec3, 24> WireBoxEdges(const glm::vec3& center, const glm::vec3& size);

}  // namespace game

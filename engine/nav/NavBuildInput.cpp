/*
 * Gathers ground triangles and solids for a navigation mesh build and checks them before use. The
 * Add methods only append, each shape bringing its own vertices, and test nothing. CheckNavBuild
 * judges settings first, then the geometry, and returns the first problem as text, or an empty
 * string when there is none.
 */
#include "engine/nav/NavBuildInput.h"

#include <cmath>

namespace eng {

void NavBuildInput::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavBuildInput::AddGroundRect(float minX, float minZ, float maxX, float maxZ, float y) {
    // Taken before the insert, so it is the index of the first new corner: with 4 vertices held,
    // the rectangle's triangles are 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {{minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string CheckSettings(const NavBuildSettings& s) {
    // Written as !(x > 0) rather than x <= 0 so that NaN, which fails every comparison, is refused
    // too.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "settings: cell size and cell height must be above 0";
    if (!(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f) || !(s.agentMaxClimb >= 0.0f))
        return "settings: agent height must be above 0, radius and climb 0 or more";
    if (!(s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f))
        return "settings: agent max slope must be between 0 and 90 degrees";
    if (s.tileSize < 16 || s.tileSize > 1024)
        return "settings: tile size " + std::to_string(s.tileSize) + " is outside 16..1024 cells";
    return {};
}

}  // namespace

std::string CheckNavBuild(const NavBuildInput& input, const NavBuildSettings& settings) {
    if (std::string bad = CheckSettings(settings); !bad.empty()) return bad;
    if (input.indices.empty()) return "input: no ground triangles";
    if (input.indices.size() % 3 != 0)
        return "input: " + std::to_string(input.indices.size()) + " indices is not a whole number of triangles";
    for (size_t i = 0; i < input.vertices.size(); ++i) {
        if (!Finite(input.vertices[i])) return "vertex " + std::to_string(i) + ": not a finite position";
    }
    // The count is a multiple of three by now, so i / 3 names a whole triangle: position 37
    // belongs to triangle 12.
    for (size_t i = 0; i < input.indices.size(); ++i) {
        if (input.indices[i] >= input.vertices.size()) {
            return "triangle " + std::to_string(i / 3) + ": index " + std::to_string(input.indices[i]) +
                   " is past the " + std::to_string(input.vertices.size()) + " vertices";
        }
    }
    for (size_t i = 0; i < input.obstacles.size(); ++i) {
        const NavBox& b = input.obstacles[i];
        if (!Finite(b.min) || !Finite(b.max)) return "obstacle " + std::to_string(i) + ": not a finite box";
        // Relies on the finite check above, since a NaN would pass these comparisons. Equal min
        // and max are accepted, so a box may be flat.
        if (b.min.x > b.max.x || b.min.y > b.max.y || b.min.z > b.max.z)
            return "obstacle " + std::to_string(i) + ": min is above max";
    }
    return {};
}

}  // namespace eng

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

// An axis-aligned solid (a building, a wall): nothing inside its footprint is walkable, its roof
// included.
struct NavBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// What the navigation mesh is built from: a triangle soup of walkable ground (streets, squares,
// ramps; either winding) and the solids standing on it.
struct NavBuildInput {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle, into vertices
    std::vector<NavBox> obstacles;

    // A flat rectangle of ground at height y, from (minX, minZ) to (maxX, maxZ).
    void AddGroundRect(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void AddBox(const glm::vec3& min, const glm::vec3& max) { obstacles.push_back({min, max}); }
};

// Voxel and agent settings of a build. Lengths are in world units.
struct NavBuildSettings {
    float cellSize = 0.3f;              // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.2f;            // vertical voxel size
    float agentRadius = 0.5f;           // the mesh keeps this far from walls
    float agentHeight = 2.0f;           // minimum free height above walkable ground
    float agentMaxClimb = 0.4f;         // highest step an agent walks up
    float agentMaxSlope = 45.0f;        // steepest walkable ground, degrees
    int tileSize = 64;                  // cells per tile side
    float regionMinSize = 8.0f;         // islands smaller than this many cells (side) are dropped
    float regionMergeSize = 20.0f;      // regions smaller than this (side, cells) merge into neighbours
    float edgeMaxLength = 12.0f;        // longest polygon edge along walls
    float edgeMaxError = 1.3f;          // how far a simplified wall edge may leave the voxel outline, cells
    float detailSampleDistance = 6.0f;  // height sampling step of the detail mesh, cells
    float detailSampleMaxError = 1.0f;  // allowed height error of the detail mesh, cell heights
    int maxThreads = 0;                 // tiles built in parallel; 0 = one per hardware thread
};

// Empty when the input and settings can be built; otherwise what is wrong and where, e.g.
// "triangle 12: index 40 is past the 36 vertices".
std::string CheckNavBuild(const NavBuildInput& input, const NavBuildSettings& settings);

}  // namespace eng

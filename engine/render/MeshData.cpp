/*
 * Merges one mesh into another, transforming copies of its vertices and renumbering its triangles
 * to match.
 */
#include "engine/render/RenderTypes.h"

namespace eng {

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scale,
    // which needs an invertible transform.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    vertices.reserve(vertices.size() + other.vertices.size());
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        v.pivot = glm::vec3(transform * glm::vec4(v.pivot, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    indices.reserve(indices.size() + other.indices.size());
    // With 4 vertices already here, index 2 becomes 6.
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace eng

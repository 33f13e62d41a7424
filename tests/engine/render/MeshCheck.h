#pragma once
// Shared checks on built meshes: indices in range and every triangle wound out of its front face.

#include <gtest/gtest.h>

#include "engine/render/RenderTypes.h"

namespace eng::test {

inline void ExpectWellFormed(const MeshData& mesh) {
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    size_t inward = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(n, n) > 1e-12f && glm::dot(n, a.normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0u) << "triangles wound against their normal would be culled";
}

}  // namespace eng::test

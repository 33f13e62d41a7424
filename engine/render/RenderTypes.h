#pragma once
// Plain data shared by every drawing backend: handles, vertices, meshes, materials, instances, light.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// Handles are small ids owned by the renderer that made them; 0 is "none".
struct MeshHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const MeshHandle&) const = default;
};
struct TextureHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};
struct RenderTargetHandle {
    uint32_t id = 0;  // 0 is the window's own framebuffer
    explicit operator bool() const { return id != 0; }
    bool operator==(const RenderTargetHandle&) const = default;
};

// Which body part a vertex moves with; the vertex shader turns limbs by the instance's pose.
enum class enBodyPart : uint8_t { RIGID = 0, LEG_LEFT = 1, LEG_RIGHT = 2, ARM_LEFT = 3, ARM_RIGHT = 4, UPPER_BODY = 5 };

struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec4 colour{1};
    glm::vec3 pivot{0};  // joint the part turns about, in mesh space (unused for RIGID)
    float part = 0;      // an enBodyPart value
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles; cross(b - a, c - a) points out of the front face

    // Appends `other` moved by `transform` (normals follow), e.g. to merge a city block into one mesh.
    void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1));
    size_t TriangleCount() const { return indices.size() / 3; }
};

enum class enMaterialFlag : uint32_t {
    NONE = 0,
    UNLIT = 1,         // vertex colour × base colour, no light (labels, lines, markings, effects)
    TRANSPARENT = 2,   // alpha blended after the opaque pass, no depth writes
    DOUBLE_SIDED = 4,  // no back-face culling
};
constexpr enMaterialFlag operator|(enMaterialFlag a, enMaterialFlag b) {
    return static_cast<enMaterialFlag>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(enMaterialFlag set, enMaterialFlag f) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(f)) != 0;
}

struct Material {
    glm::vec4 baseColour{1};  // multiplies the vertex colours
    enMaterialFlag flags = enMaterialFlag::NONE;
    bool operator==(const Material&) const = default;
};

// Limb angles of one person for the current frame, radians; see procedural/PersonClips.h.
struct PersonPose {
    float legLeft = 0, legRight = 0;      // swing forward (+) / back about the hip
    float armLeft = 0, armRight = 0;      // swing forward (+) / back about the shoulder
    float raiseLeft = 0, raiseRight = 0;  // lift sideways away from the body
    float bob = 0;                        // whole-body lift, mesh units
    float twist = 0;                      // upper-body turn about the vertical axis
};

// One drawn copy of a mesh. Thousands of people are one draw call per mesh and material.
struct InstanceData {
    glm::mat4 model{1};
    glm::vec4 tint{1};  // multiplies the colour of this copy only
    PersonPose pose;    // zero for anything that is not a person
};

// Sun plus a sky/ground ambient blend by the normal's height: cheap, soft, readable from above.
struct DirectionalLight {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.35f));  // the way the light travels
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    float intensity = 0.75f;
    glm::vec3 skyColour{0.62f, 0.68f, 0.78f};
    glm::vec3 groundColour{0.38f, 0.36f, 0.34f};
};

}  // namespace eng

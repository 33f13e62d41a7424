#pragma once
// Everything one view draws this frame, as plain lists. Scene components fill it, a backend draws it.
// Clear() keeps the capacity, so a steady scene fills it every frame without allocating.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace eng {

class GlyphAtlas;

struct MeshBatch {
    MeshHandle mesh;
    Material material;
    uint32_t firstInstance = 0;  // into Instances()
    uint32_t instanceCount = 0;
};

struct LineStrip {
    uint32_t firstPoint = 0;  // into LinePoints()
    uint32_t pointCount = 0;
    float width = 0.1f;  // world units
    glm::vec4 colour{1};
};

// A text label in the world that always faces the camera, centred on its anchor.
struct Label3D {
    glm::vec3 anchor{0};
    uint32_t firstChar = 0;  // into LabelText()
    uint32_t charCount = 0;
    glm::vec4 colour{1};
    float height = 1.0f;  // world height of one line
    GlyphAtlas* atlas = nullptr;
};

// A quad over the finished 3-D picture, for the user interface. Corners in target pixels with the
// origin at the bottom-left, in the order bottom-left, bottom-right, top-right, top-left. With no texture
// and no atlas it is a solid colour; with an atlas the texture is the atlas' glyph coverage.
// The default uvs fit textures whose rows run from the top (images, atlases); a render target's
// texture runs from the bottom, so show it with FlipV().
struct ScreenQuad {
    glm::vec2 corners[4]{};
    glm::vec2 uvs[4]{{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    glm::vec4 colour{1};
    TextureHandle texture;
    GlyphAtlas* atlas = nullptr;

    void SetRect(const glm::vec2& min, const glm::vec2& max) {
        corners[0] = min, corners[1] = {max.x, min.y}, corners[2] = max, corners[3] = {min.x, max.y};
    }
    void FlipV() {
        for (glm::vec2& uv : uvs) uv.y = 1.0f - uv.y;
    }
};

class RenderQueue {
public:
    void Clear();

    void AddMesh(MeshHandle mesh, const Material& material, const glm::mat4& model,
                 const glm::vec4& tint = glm::vec4(1));
    // Reserves `count` copies of one mesh and returns them to fill; valid until the next Add call.
    std::span<InstanceData> AddInstances(MeshHandle mesh, const Material& material, size_t count);
    void AddInstances(MeshHandle mesh, const Material& material, std::span<const InstanceData> instances);
    void AddLine(std::span<const glm::vec3> points, float width, const glm::vec4& colour);
    void AddLabel(const glm::vec3& anchor, std::string_view utf8, const glm::vec4& colour, float height,
                  GlyphAtlas* atlas);
    void AddScreenQuad(const ScreenQuad& quad) { screenQuads_.push_back(quad); }

    const std::vector<MeshBatch>& Batches() const { return batches_; }
    const std::vector<InstanceData>& Instances() const { return instances_; }
    const std::vector<LineStrip>& Lines() const { return lines_; }
    const std::vector<glm::vec3>& LinePoints() const { return linePoints_; }
    const std::vector<Label3D>& Labels() const { return labels_; }
    std::string_view LabelText(const Label3D& label) const {
        return std::string_view(labelText_).substr(label.firstChar, label.charCount);
    }
    const std::vector<ScreenQuad>& ScreenQuads() const { return screenQuads_; }

private:
    std::vector<MeshBatch> batches_;
    std::vector<InstanceData> instances_;
    std::vector<LineStrip> lines_;
    std::vector<glm::vec3> linePoints_;
    std::vector<Label3D> labels_;
    std::string labelText_;
    std::vector<ScreenQuad> screenQuads_;
};

}  // namespace eng

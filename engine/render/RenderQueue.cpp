#include "engine/render/RenderQueue.h"

namespace eng {

void RenderQueue::Clear() {
    batches.clear();
    instances.clear();
    lines.clear();
    linePoints.clear();
    labels.clear();
    labelText.clear();
    screenQuads.clear();
}

void RenderQueue::AddMesh(MeshHandle mesh, const Material& material, const glm::mat4& model, const glm::vec4& tint) {
    InstanceData& inst = AddInstances(mesh, material, 1)[0];
    inst.model = model;
    inst.tint = tint;
    inst.pose = {};
}

std::span<InstanceData> RenderQueue::AddInstances(MeshHandle mesh, const Material& material, size_t count) {
    const auto first = static_cast<uint32_t>(instances.size());
    instances.resize(instances.size() + count);
    // Consecutive adds of the same mesh and material share one draw call.
    if (!batches.empty() && batches.back().mesh == mesh && batches.back().material == material &&
        batches.back().firstInstance + batches.back().instanceCount == first) {
        batches.back().instanceCount += static_cast<uint32_t>(count);
    } else {
        batches.push_back({mesh, material, first, static_cast<uint32_t>(count)});
    }
    return std::span<InstanceData>(instances).subspan(first, count);
}

void RenderQueue::AddInstances(MeshHandle mesh, const Material& material, std::span<const InstanceData> src) {
    std::span<InstanceData> dst = AddInstances(mesh, material, src.size());
    std::copy(src.begin(), src.end(), dst.begin());
}

void RenderQueue::AddLine(std::span<const glm::vec3> points, float width, const glm::vec4& colour) {
    if (points.size() < 2) return;
    lines.push_back({static_cast<uint32_t>(linePoints.size()), static_cast<uint32_t>(points.size()), width, colour});
    linePoints.insert(linePoints.end(), points.begin(), points.end());
}

void RenderQueue::AddLabel(const glm::vec3& anchor, std::string_view utf8, const glm::vec4& colour, float height,
                           GlyphAtlas* atlas) {
    if (utf8.empty() || !atlas) return;
    labels.push_back(
        {anchor, static_cast<uint32_t>(labelText.size()), static_cast<uint32_t>(utf8.size()), colour, height, atlas});
    labelText.append(utf8);
}

}  // namespace eng

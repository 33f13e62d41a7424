/*
 * Gathers one view's meshes, lines and labels into flat arrays. Each batch, strip and label stores
 * an offset and a count into a shared array, so it stays correct when that array reallocates.
 * Batches keep the order of the adds, and offsets are taken before the data they describe is
 * appended.
 */
#include "engine/render/RenderQueue.h"

namespace eng {

void RenderQueue::Clear() {
    batches_.clear();
    instances_.clear();
    lines_.clear();
    linePoints_.clear();
    labels_.clear();
    labelText_.clear();
    screenQuads_.clear();
}

void RenderQueue::AddMesh(MeshHandle mesh, const Material& material, const glm::mat4& model, const glm::vec4& tint) {
    InstanceData& inst = AddInstances(mesh, material, 1)[0];
    inst.model = model;
    inst.tint = tint;
    inst.pose = {};
}

std::span<InstanceData> RenderQueue::AddInstances(MeshHandle mesh, const Material& material, size_t count) {
    const auto first = static_cast<uint32_t>(instances_.size());
    instances_.resize(instances_.size() + count);
    // Consecutive adds of the same mesh and material share one draw call.
    if (!batches_.empty() && batches_.back().mesh == mesh && batches_.back().material == material &&
        batches_.back().firstInstance + batches_.back().instanceCount == first) {
        // Adding 3 and then 2 instances of one mesh and material to an empty queue gives one batch
        // with first 0 and count 5.
        batches_.back().instanceCount += static_cast<uint32_t>(count);
    } else {
        batches_.push_back({mesh, material, first, static_cast<uint32_t>(count)});
    }
    return std::span<InstanceData>(instances_).subspan(first, count);
}

void RenderQueue::AddInstances(MeshHandle mesh, const Material& material, std::span<const InstanceData> src) {
    // src must not view this queue's own instances, because reserving the space may reallocate
    // them before the copy.
    std::span<InstanceData> dst = AddInstances(mesh, material, src.size());
    std::copy(src.begin(), src.end(), dst.begin());
}

void RenderQueue::AddLine(std::span<const glm::vec3> points, float width, const glm::vec4& colour) {
    if (points.size() < 2) return;
    lines_.push_back({static_cast<uint32_t>(linePoints_.size()), static_cast<uint32_t>(points.size()), width, colour});
    linePoints_.insert(linePoints_.end(), points.begin(), points.end());
}

void RenderQueue::AddLabel(const glm::vec3& anchor, std::string_view utf8, const glm::vec4& colour, float height,
                           GlyphAtlas* atlas) {
    if (utf8.empty() || !atlas) return;
    // The offset and length count UTF-8 bytes, not characters.
    labels_.push_back(
        {anchor, static_cast<uint32_t>(labelText_.size()), static_cast<uint32_t>(utf8.size()), colour, height, atlas});
    labelText_.append(utf8);
}

}  // namespace eng

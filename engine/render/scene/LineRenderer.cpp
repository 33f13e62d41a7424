/*
 * Keeps a list of points and queues them as one line, converting them to world space first when
 * they are local.
 */
#include "engine/render/scene/LineRenderer.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace eng {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; shrinking drops points from the end and keeps the rest.
    positions_.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0));
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < PositionCount()) positions_[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions_[static_cast<size_t>(index)] : glm::vec3(0);
}

void LineRenderer::SetPositions(std::span<const glm::vec3> points) {
    positions_.assign(points.begin(), points.end());
}

void LineRenderer::Submit(DrawContext& context) {
    // One point has no segment to draw.
    if (positions_.size() < 2) return;
    if (useWorldSpace) {
        context.queue.AddLine(positions_, width, colour);
        return;
    }
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    worldScratch_.clear();
    // The 1 in w makes the object's translation apply, not only its rotation and scale.
    for (const glm::vec3& p : positions_) worldScratch_.push_back(glm::vec3(m * glm::vec4(p, 1)));
    context.queue.AddLine(worldScratch_, width, colour);
}

}  // namespace eng

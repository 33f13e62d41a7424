#pragma once
// A polyline drawn as a ribbon turned towards the camera (paths, debug lines, aiming guides).

#include <span>
#include <vector>

#include "engine/render/scene/RenderComponent.h"

namespace eng {

class LineRenderer : public RenderComponent {
public:
    float width = 0.2f;  // world units
    glm::vec4 colour{1};
    bool useWorldSpace = true;  // false: positions are in this object's local space

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);  // new points start at the origin
    // Out-of-range indices are ignored (set) or read as the origin (get).
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::span<const glm::vec3> points);
    const std::vector<glm::vec3>& Positions() const { return positions_; }

    void Submit(DrawContext& context) override;

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> worldScratch_;  // reused, so drawing a local-space line does not allocate
};

}  // namespace eng

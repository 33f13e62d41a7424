#pragma once
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace game {

// A poly-line on the path client's object that shows the route being walked: the points, in
// order, with a width and a colour. It only holds the data; drawing it is the renderer's job.
class RouteLine : public eng::Component {
public:
    float width = 0.2f;                           // world units
    glm::vec4 colour{1.0f, 0.85f, 0.1f, 1.0f};

    void SetPositions(std::span<const glm::vec3> points) { positions_.assign(points.begin(), points.end()); }
    void ClearPositions() { positions_.clear(); }
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    const std::vector<glm::vec3>& Positions() const { return positions_; }

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace game

/*
 * Turns the grid's debug data into line draws for the render queue. Submit refills the data from
 * the grid on the same object, then AddGizmoLines converts it, so the picture follows the scene
 * from draw to draw.
 */
#include "game/grid/GridGizmoView.h"

#include <array>
#include <cmath>

#include <glm/ext/scalar_constants.hpp>

#include "game/grid/GridDataBase.h"

namespace game {

void AddGizmoLines(const GridGizmos& gizmos, eng::RenderQueue& queue) {
    if (!gizmos.visible) return;
    // Two neighbouring entries form one edge, so the 24 points give 12 separate lines.
    for (std::size_t i = 0; i < gizmos.boxEdges.size(); i += 2)
        queue.AddLine(std::span(&gizmos.boxEdges[i], 2), GridGizmoView::LINE_WIDTH, GridGizmos::BOX_COLOUR);

    constexpr int N = GridGizmoView::CIRCLE_SEGMENTS;
    // One point more than there are segments: k = 16 is a full turn and lands back on the point of
    // k = 0, which closes the circle.
    std::array<glm::vec3, N + 1> circle{};
    for (const GridGizmoSphere& s : gizmos.spheres) {
        for (int plane = 0; plane < 3; ++plane) {  // around y, around x, around z
            for (int k = 0; k <= N; ++k) {
                const float a = 2.0f * glm::pi<float>() * static_cast<float>(k) / static_cast<float>(N);
                const float c = std::cos(a) * s.radius;
                const float d = std::sin(a) * s.radius;
                const glm::vec3 offset = plane == 0   ? glm::vec3(c, 0, d)
                                         : plane == 1 ? glm::vec3(0, c, d)
                                                      : glm::vec3(c, d, 0);
                circle[static_cast<std::size_t>(k)] = s.center + offset;
            }
            queue.AddLine(circle, GridGizmoView::LINE_WIDTH, s.colour);
        }
    }
}

void GridGizmoView::Submit(eng::DrawContext& context) {
    const GridDataBase* grid = GetComponent<GridDataBase>();
    // Leaving here while the view is off also spares the ray per cell that collecting costs.
    if (grid == nullptr || !grid->isGizmos) return;
    grid->CollectGizmos(gizmos_);
    AddGizmoLines(gizmos_, context.queue);
}

}  // namespace game

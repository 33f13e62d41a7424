#pragma once
#include "engine/render/RenderQueue.h"
#include "engine/render/scene/RenderComponent.h"
#include "game/grid/GridGizmos.h"

namespace game {

// Draws the debug view of the GridDataBase on the same object while its isGizmos is on: the box
// as thin white lines, each ray hit as a wire sphere (three circles), green on ground, red else.
class GridGizmoView : public eng::RenderComponent {
public:
    static constexpr float LINE_WIDTH = 0.05f;  // world units
    static constexpr int CIRCLE_SEGMENTS = 16;

    void Submit(eng::DrawContext& context) override;

private:
    GridGizmos gizmos_;  // refilled on every draw; keeps its capacity
};

// Adds the lines of GIZMOS to QUEUE: nothing when it is not visible.
void AddGizmoLines(const GridGizmos& gizmos, eng::RenderQueue& queue);

}  // namespace game

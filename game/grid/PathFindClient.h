#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/scene/LineRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/core/Singleton.h"
#include "game/grid/GridCell.h"

namespace game {

class GridDataBase;

// Walks its own object across the grid (GridDataBase::Instance()) to a target cell: finds the
// walkable cell nearest to itself, searches a greedy route from there, thins it, shows it as a line
// 0.1 above the cells and walks it cell by cell at `speed`, ending with the line hidden. Nothing
// in the match calls it; it is a stand-alone path finder.
class PathFindClient : public Singleton<PathFindClient> {
public:
    static constexpr float LINE_LIFT = 0.1f;  // world units the drawn route floats above the cells

    float speed = 10.0f;                       // world units per second
    float minDistanceTopoint = 0.05f;          // arrival radius at each route cell, in the ground plane
    eng::RoutineId moveRoutine = 0;            // the walk in progress, 0 when idle
    GridCell* targetCell = nullptr;            // the cell being reached
    std::vector<GridCell*> path;               // the route, start cell first, target last
    int numberCountCell = 0;                   // index in path of the cell being walked to
    eng::Ref<eng::LineRenderer> lineRenderer;  // the route's line, taken from this object

    void OnStart() override;

    // Computes a route to _targetCell (a cell of the grid, or the default cell FindNearestCell
    // hands out) and starts walking it; a walk in progress is abandoned and its line replaced.
    void MoveToPoint(GridCell& _targetCell);
    // A walk is in progress (false once it ended, was abandoned or its object was switched off).
    bool IsWalking() const;

private:
    void ShowLine();
    void HideLine();
    eng::LineRenderer* Line();
    void Abandon();
    eng::Routine Move();

    eng::Ref<GridDataBase> grid_;  // the grid the route's cells belong to
    uint32_t gridGeneration_ = 0;  // its build when the route was made
    std::vector<glm::vec3> linePoints_;
};

}  // namespace game

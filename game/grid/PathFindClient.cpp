/*
 * Plans a walk across the grid and carries it out as a routine that advances once per frame.
 * MoveToPoint builds the route and resets the index, then Move steers the object to one cell after
 * another until the index reaches the end of the route. Both share path, numberCountCell and
 * moveRoutine, so an old walk has to be stopped before they are rewritten.
 */
#include "game/grid/PathFindClient.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/grid/GridDataBase.h"
#include "game/grid/GridRoute.h"

namespace game {

namespace {
glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

// Lands exactly on the goal when it is within maxStep, so a long frame cannot overshoot. The zero
// test matters only for a negative maxStep, where the division would otherwise be by zero.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 delta = to - from;
    const float length = glm::length(delta);
    if (length <= maxStep || length == 0.0f) return to;
    return from + delta / length * maxStep;
}
}  // namespace

void PathFindClient::OnStart() {
    lineRenderer = GetComponent<eng::LineRenderer>();
}

eng::LineRenderer* PathFindClient::Line() {
    // The walk can start before this object's start hook ran.
    if (!lineRenderer) lineRenderer = GetComponent<eng::LineRenderer>();
    return lineRenderer.Get();
}

bool PathFindClient::IsWalking() const {
    return moveRoutine != 0 && GetWorld().Routines().IsRunning(moveRoutine);
}

void PathFindClient::MoveToPoint(GridCell& _targetCell) {
    if (moveRoutine != 0) StopRoutine(moveRoutine);
    moveRoutine = 0;
    targetCell = &_targetCell;

    GridDataBase& grid = *GridDataBase::Instance();
    grid_ = &grid;
    gridGeneration_ = grid.Generation();
    // Links of an earlier search would otherwise lengthen the chain that RouteFromParents follows.
    grid.ClearParent();
    GridCell& start = grid.FindNearestCell(Ground(GetTransform().Position()));
    SearchGreedy(grid, start, *targetCell);
    path = RouteFromParents(*targetCell);
    DeleteErrorCells(grid, path);
    DeleteIntermediateCells(path);
    ShowLine();

    // Must be set before the routine starts, because Move reads it in its first step.
    numberCountCell = 0;
    // The walk's first step runs at once, and a client already on a one-cell route ends there.
    const eng::RoutineId walk = StartRoutine(Move());
    // Move zeroes moveRoutine when it ends, but after an immediate end this assignment comes later
    // and would store the finished id again.
    moveRoutine = GetWorld().Routines().IsRunning(walk) ? walk : 0;
}

void PathFindClient::ShowLine() {
    eng::LineRenderer* line = Line();
    if (line == nullptr) return;
    linePoints_.clear();
    for (const GridCell* cell : path) linePoints_.push_back(cell->worldPosition + glm::vec3(0.0f, LINE_LIFT, 0.0f));
    line->SetPositions(linePoints_);
}

void PathFindClient::HideLine() {
    if (eng::LineRenderer* line = Line()) line->SetPositionCount(0);
}

void PathFindClient::Abandon() {
    path = {};
    targetCell = nullptr;
    HideLine();
    moveRoutine = 0;
}

eng::Routine PathFindClient::Move() {
    for (;;) {
        // The route points into the grid; a rebuilt or removed grid leaves nothing to walk.
        if (!grid_ || grid_->Generation() != gridGeneration_) {
            Abandon();
            co_return;
        }
        // The index stays in range: a route holds at least its target, and the walk ends as soon
        // as the index equals the size.
        const GridCell& cell = *path[static_cast<std::size_t>(numberCountCell)];
        const glm::vec3 here = GetTransform().Position();
        // Arrival ignores height, while the movement below also follows the cell's height.
        if (glm::distance(Ground(here), Ground(cell.worldPosition)) < minDistanceTopoint) {
            ++numberCountCell;
            if (numberCountCell == static_cast<int>(path.size())) {
                path = {};
                HideLine();
                moveRoutine = 0;
                co_return;
            }
        } else {
            GetTransform().SetPosition(MoveTowards(here, cell.worldPosition, speed * eng::Time::DeltaTime()));
        }
        co_await eng::WaitForEndOfFrame();
    }
}

}  // namespace game

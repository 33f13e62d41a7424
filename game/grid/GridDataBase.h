#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsService.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/Singleton.h"
#include "game/grid/GridCell.h"
#include "game/grid/GridGizmos.h"

namespace game {

// Samples the ground of a box centred on this object into countCellZ rows × countCellX columns of
// cells, one downward ray per cell through the scene's physics, when the scene starts. A cell is
// walkable when its ray hits an object on a layer of groundMask; under a roof or any other object
// it is blocked and its position is on that object.
//
// A ray that hits nothing still gives a cell: blocked, isHit false, positioned where the ray ended
// (the column's centre on the box's floor). So every grid entry is a cell, the nearest-cell search
// passes over misses, and the neighbour list hands them out as blocked cells for the caller to skip.
class GridDataBase : public Singleton<GridDataBase> {
public:
    using Cell = GridCell;

    glm::vec3 sizeCube{0.0f};       // size of the sampled box in world units, centred on the object
    int countCellX = 0;             // cells along the box's x axis (≥ 1)
    int countCellZ = 0;             // cells along the box's z axis (≥ 1)
    eng::LayerMask groundMask = 0;  // layers that count as walkable ground
    bool isGizmos = false;          // fill the debug view (box wire frame, hit spheres)

    void OnStart() override { CreateGrid(); }

    // Builds the grid from the current settings and the colliders in the scene now. Bad settings
    // log an error and leave an empty grid (no cells), which every query handles.
    void CreateGrid();

    // The walkable cell whose hit point is nearest to _point (world x, world z) in the ground
    // plane; ties keep the first in column-major order. Without a walkable cell: a fresh default
    // cell that is no grid entry (blocked, at the origin, indices 0, no parent).
    Cell& FindNearestCell(const glm::vec2& _point);

    // The up to eight cells around _cell inside the grid, blocked ones included, in the order
    // (−1,−1) (−1,0) (−1,1) (0,−1) (0,1) (1,−1) (1,0) (1,1) on (positionX, positionY).
    std::vector<Cell*> GetNeighbour(const Cell& _cell);
    // Same, into OUT (cleared first), so a caller can reuse one buffer.
    void GetNeighbour(const Cell& _cell, std::vector<Cell*>& out);

    // Empties every cell's parent link.
    void ClearParent();

    // Ground-plane distance between the two hit points; heights are ignored.
    static float GetDistance(const Cell& _from, const Cell& _to);

    // The grid as built: Rows() = countCellZ, Columns() = countCellX at build time (0 when none).
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // The cell at grid[positionX, positionY], or null outside the grid.
    Cell* CellAt(int positionX, int positionY);
    const Cell* CellAt(int positionX, int positionY) const;
    const std::vector<Cell>& Cells() const { return grid_; }
    // Moves on with every build, so holders of cell pointers notice a new grid.
    uint32_t Generation() const { return generation_; }

    // The debug view of the grid, empty while isGizmos is off. The rays are cast again on every
    // call, as the view shows the scene as it is now. OUT keeps its capacity between calls.
    void CollectGizmos(GridGizmos& out) const;

private:
    bool SettingsValid() const;
    glm::vec3 ColumnTop(int xi, int zi) const;
    std::optional<eng::SceneRayHit> CastColumn(int xi, int zi) const;
    bool IsGround(const eng::SceneRayHit& hit) const;

    std::vector<Cell> grid_;  // row-major: grid[zi, xi] at zi × columns_ + xi
    int rows_ = 0;
    int columns_ = 0;
    uint32_t generation_ = 0;
    Cell detached_;  // what FindNearestCell hands out when no cell is walkable
};

}  // namespace game

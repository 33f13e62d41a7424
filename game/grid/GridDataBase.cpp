/*
 * Builds a grid of cells by casting one ray down each column of a box, then answers lookups on it.
 * CreateGrid checks the settings, sizes the storage once and fills it through ColumnTop,
 * CastColumn and IsGround. The queries read the stored cells, while CollectGizmos casts afresh
 * from the current settings. A rebuild replaces the cells, so pointers from before it must be
 * dropped when the generation changes.
 */
#include "game/grid/GridDataBase.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {
constexpr glm::vec3 DOWN{0.0f, -1.0f, 0.0f};

// Rejects NaN and infinity as well as zero and negatives; they would spread into the ray origins
// and lengths.
bool PositiveFinite(float v) {
    return std::isfinite(v) && v > 0.0f;
}
}  // namespace

// Reports the first fault found, so a second one shows up after the first is cured.
bool GridDataBase::SettingsValid() const {
    const std::string where = "GridDataBase on '" + Object().Name() + "': ";
    std::string fault;
    if (countCellX < 1)
        fault = "countCellX must be at least 1, got " + std::to_string(countCellX);
    else if (countCellZ < 1)
        fault = "countCellZ must be at least 1, got " + std::to_string(countCellZ);
    else if (!PositiveFinite(sizeCube.x) || !PositiveFinite(sizeCube.y) || !PositiveFinite(sizeCube.z))
        fault = "every side of sizeCube must be a positive number";
    if (fault.empty()) return true;
    eng::Log::Error("grid", where + fault + "; no grid built");
    return false;
}

// Centre of a column on the box's top face. With sizeCube.x 10 and 5 cells the width is 2, so xi 0
// lies at 1 + 0 - 5 = -4 from the object and xi 4 at 1 + 8 - 5 = 4.
glm::vec3 GridDataBase::ColumnTop(int xi, int zi) const {
    const float cw = sizeCube.x / static_cast<float>(countCellX);
    const float cd = sizeCube.z / static_cast<float>(countCellZ);
    return GetTransform().Position() + glm::vec3(cw * 0.5f + cw * static_cast<float>(xi) - sizeCube.x * 0.5f,
                                                 sizeCube.y * 0.5f,
                                                 cd * 0.5f + cd * static_cast<float>(zi) - sizeCube.z * 0.5f);
}

std::optional<eng::SceneRayHit> GridDataBase::CastColumn(int xi, int zi) const {
    // Against every layer: a roof over the ground must block the cell, not be looked through.
    return eng::PhysicsService::Of(GetWorld()).RayCast(ColumnTop(xi, zi), DOWN, sizeCube.y, eng::ALL_LAYERS);
}

bool GridDataBase::IsGround(const eng::SceneRayHit& hit) const {
    // The object's layer as it is now; a body without an object keeps the layer it was made with.
    const int layer = hit.object ? hit.object->Layer() : hit.layer;
    return (eng::LayerBit(layer) & groundMask) != 0;
}

void GridDataBase::CreateGrid() {
    // Raised before the settings are checked, because a failed build also does away with the old
    // cells.
    ++generation_;
    grid_.clear();
    rows_ = columns_ = 0;
    if (!SettingsValid()) return;

    rows_ = countCellZ;
    columns_ = countCellX;
    // Sized in one go and not grown afterwards, so cell addresses hold until the next build.
    grid_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), Cell{});
    for (int xi = 0; xi < columns_; ++xi) {
        for (int zi = 0; zi < rows_; ++zi) {
            // The row index goes first: positionX runs along z and positionY along x.
            Cell& cell = *CellAt(zi, xi);
            cell.positionX = zi;
            cell.positionY = xi;
            if (auto hit = CastColumn(xi, zi)) {
                cell.isHit = true;
                cell.isAvailability = IsGround(*hit);
                cell.worldPosition = hit->point;
            } else {
                // With the object at height 3 and a box 10 high, the top is at 8 and a miss ends
                // at -2.
                cell.worldPosition = ColumnTop(xi, zi) + DOWN * sizeCube.y;
            }
        }
    }
    eng::Log::Info("grid", "Create Grid Complete");
}

GridDataBase::Cell* GridDataBase::CellAt(int positionX, int positionY) {
    // Negative indices are turned away before the casts to size_t, where they would become huge.
    // In a grid of 3 rows and 4 columns, (1, 2) is entry 1 * 4 + 2 = 6.
    if (positionX < 0 || positionX >= rows_ || positionY < 0 || positionY >= columns_) return nullptr;
    return &grid_[static_cast<std::size_t>(positionX) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(positionY)];
}

// The cast shares the lookup above, which changes nothing; the result is const again.
const GridDataBase::Cell* GridDataBase::CellAt(int positionX, int positionY) const {
    return const_cast<GridDataBase*>(this)->CellAt(positionX, positionY);
}

GridDataBase::Cell& GridDataBase::FindNearestCell(const glm::vec2& _point) {
    // Reset on each call, so a parent link written to it earlier is gone. A reference kept from an
    // earlier call without a walkable cell sees the reset too.
    detached_ = Cell{};
    Cell* result = &detached_;
    float best = std::numeric_limits<float>::max();
    // Looks at the whole grid, so the cost grows with the number of cells. An empty grid has no
    // columns and falls straight through to the detached cell.
    for (int xi = 0; xi < columns_; ++xi) {
        for (int zi = 0; zi < rows_; ++zi) {
            Cell& cell = *CellAt(zi, xi);
            if (!cell.isAvailability) continue;
            const float d = glm::distance(_point, glm::vec2(cell.worldPosition.x, cell.worldPosition.z));
            if (d < best) {
                best = d;
                result = &cell;
            }
        }
    }
    return *result;
}

void GridDataBase::GetNeighbour(const Cell& _cell, std::vector<Cell*>& out) {
    out.clear();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            // Lookups over the edge give null and are left out: in a 3 by 3 grid a corner has 3
            // neighbours and the centre 8.
            if (Cell* n = CellAt(_cell.positionX + dx, _cell.positionY + dy)) out.push_back(n);
        }
}

std::vector<GridDataBase::Cell*> GridDataBase::GetNeighbour(const Cell& _cell) {
    std::vector<Cell*> out;
    GetNeighbour(_cell, out);
    return out;
}

void GridDataBase::ClearParent() {
    for (Cell& cell : grid_) cell.parent = nullptr;
}

float GridDataBase::GetDistance(const Cell& _from, const Cell& _to) {
    // Points (0, 5, 0) and (3, 9, 4) are 5 apart, as the height difference of 4 does not count.
    return glm::distance(glm::vec2(_from.worldPosition.x, _from.worldPosition.z),
                         glm::vec2(_to.worldPosition.x, _to.worldPosition.z));
}

void GridDataBase::CollectGizmos(GridGizmos& out) const {
    out.Clear();
    if (!isGizmos) return;
    out.visible = true;
    out.boxEdges = WireBoxEdges(GetTransform().Position(), sizeCube);
    // The box is drawn even when the counts give no columns; this return also keeps ColumnTop from
    // dividing by zero.
    if (countCellX < 1 || countCellZ < 1) return;
    // Loops over the settings, not the built size, so changed counts show before the grid is
    // rebuilt.
    for (int xi = 0; xi < countCellX; ++xi)
        for (int zi = 0; zi < countCellZ; ++zi)
            if (auto hit = CastColumn(xi, zi))
                out.spheres.push_back(
                    {hit->point, 1.0f, IsGround(*hit) ? GridGizmos::GROUND_COLOUR : GridGizmos::BLOCKED_COLOUR});
}

}  // namespace game

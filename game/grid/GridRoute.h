#pragma once
#include <vector>

#include "game/grid/GridCell.h"

namespace game {

class GridDataBase;

// The route steps of the path client, on cells of one grid.

// Greedy best-first search from START towards TARGET, ranked only by the ground-plane distance to
// the target. Ties keep the earliest open entry; a cell may be in the open list more than once and
// its parent is the last cell that reached it. Leaves the route in the cells' parent links; true
// when the target was reached.
bool SearchGreedy(GridDataBase& grid, GridCell& start, const GridCell& target);

// The parent chain from TARGET back to the start, reversed: start first, target last. A target that
// was not reached has no parent, so the route is the target alone.
std::vector<GridCell*> RouteFromParents(GridCell& target);

// Drops the middle of every triple whose third cell neighbours its first (a diagonal shortcut).
// Every triple is judged on the route as given; two overlapping triples can both lose their middle.
void DeleteErrorCells(GridDataBase& grid, std::vector<GridCell*>& path);

// Drops the inner cells of every straight run (same index step twice in a row); the route's first
// and last cells always stay.
void DeleteIntermediateCells(std::vector<GridCell*>& path);

}  // namespace game

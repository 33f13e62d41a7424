/*
 * Finds a route between two grid cells and thins it to the cells where a walker has to turn.
 * SearchGreedy leaves its result as parent links inside the cells, RouteFromParents turns those
 * links into a vector, and the two Delete functions then shorten that vector in place. The search
 * does not reset old links, so the start cell's parent must be null beforehand; otherwise the
 * chain would run on past the start.
 */
#include "game/grid/GridRoute.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "game/grid/GridDataBase.h"

namespace game {

namespace {
// Removes the first occurrence of each noted cell.
void RemoveNoted(std::vector<GridCell*>& path, const std::vector<GridCell*>& noted) {
    for (GridCell* cell : noted) {
        auto it = std::find(path.begin(), path.end(), cell);
        if (it != path.end()) path.erase(it);
    }
}
}  // namespace

bool SearchGreedy(GridDataBase& grid, GridCell& start, const GridCell& target) {
    std::vector<GridCell*> open{&start};
    std::unordered_set<const GridCell*> closed;
    std::vector<GridCell*> neighbours;
    while (!open.empty()) {
        std::size_t pick = 0;
        float best = GridDataBase::GetDistance(*open[0], target);
        for (std::size_t i = 1; i < open.size(); ++i) {
            const float d = GridDataBase::GetDistance(*open[i], target);
            if (d < best) {
                best = d;
                pick = i;
            }
        }
        // Copies of one cell rank alike, so the earliest nearest entry is that cell's first copy.
        GridCell* current = open[pick];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
        closed.insert(current);
        if (current == &target) return true;

        grid.GetNeighbour(*current, neighbours);
        for (GridCell* n : neighbours) {
            // The start is closed first, so it never gets a parent here. An unavailable target is
            // never entered either: unless it is the start itself, the open list runs dry and the
            // search returns false.
            if (!n->isAvailability || closed.count(n) != 0) continue;
            n->parent = current;
            open.push_back(n);
        }
    }
    return false;
}

std::vector<GridCell*> RouteFromParents(GridCell& target) {
    // Parents always point at cells closed earlier in the search, so the chain ends.
    std::vector<GridCell*> path{&target};
    while (path.back()->parent != nullptr) path.push_back(path.back()->parent);
    std::reverse(path.begin(), path.end());
    return path;
}

void DeleteErrorCells(GridDataBase& grid, std::vector<GridCell*>& path) {
    std::vector<GridCell*> noted;
    std::vector<GridCell*> neighbours;
    // Written as i + 2 because size() - 2 would wrap around for a route of one cell.
    for (std::size_t i = 0; i + 2 < path.size(); ++i) {
        grid.GetNeighbour(*path[i], neighbours);
        if (std::find(neighbours.begin(), neighbours.end(), path[i + 2]) != neighbours.end())
            noted.push_back(path[i + 1]);
    }
    RemoveNoted(path, noted);
}

void DeleteIntermediateCells(std::vector<GridCell*>& path) {
    if (path.size() < 3) return;
    auto step = [](const GridCell* from, const GridCell* to) {
        return std::pair{to->positionX - from->positionX, to->positionY - from->positionY};
    };
    std::vector<GridCell*> noted;
    // Index steps (0,0), (1,0), (2,0), (2,1): the second step equals the first, so (1,0) is noted;
    // the third differs and becomes the new d, which leaves (0,0), (2,0), (2,1).
    auto d = step(path[0], path[1]);
    for (std::size_t k = 2; k < path.size(); ++k) {
        if (step(path[k - 1], path[k]) == d)
            noted.push_back(path[k - 1]);
        else
            d = step(path[k - 1], path[k]);
    }
    RemoveNoted(path, noted);
}

}  // namespace game

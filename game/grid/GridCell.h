#pragma once
#include <glm/vec3.hpp>

namespace game {

// One sampled column of the grid. Cells live inside their GridDataBase for as long as its grid
// exists; parent links and route entries point at them.
struct GridCell {
    bool isAvailability = false;    // walkable: the ray hit an object on a ground layer
    glm::vec3 worldPosition{0.0f};  // where the ray hit (for a miss: where it ended, on the box's floor)
    int positionX = 0;              // index along the box's z axis (the grid's row)
    int positionY = 0;              // index along the box's x axis (the grid's column)
    GridCell* parent = nullptr;     // search link set by the path client; null after ClearParent
    bool isHit = false;             // the ray hit something; a miss is kept as a blocked cell
};

}  // namespace game

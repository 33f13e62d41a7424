#include "game/grid/GridGizmos.h"

namespace game {

std::array<glm::vec3, 24> WireBoxEdges(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    // Corner i has bit 0 → +x, bit 1 → +y, bit 2 → +z.
    auto corner = [&](int i) {
        return center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    };
    std::array<glm::vec3, 24> edges{};
    int n = 0;
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if ((i & bit) == 0) {  // each edge once, from its lower corner
                edges[n++] = corner(i);
                edges[n++] = corner(i | bit);
            }
    return edges;
}

}  // namespace game

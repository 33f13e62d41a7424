/*
 * Turns the city data into the input for the navigation mesh and the description for drawing. Both
 * are centred on the origin, and y of the plan becomes z of the world.
 */
#include "game/scene/CityGeometry.h"

namespace game {

eng::NavBuildInput CityNavInput(const CityData& city) {
    eng::NavBuildInput input;
    // A ground of 200 by 100 reaches from -100 to 100 in x and from -50 to 50 in z.
    const glm::vec2 half = city.groundSize * 0.5f;
    input.AddGroundRect(-half.x, -half.y, half.x, half.y, 0.0f);
    for (const BuildingData& b : city.buildings) {
        const glm::vec2 h = b.size * 0.5f;
        input.AddBox({b.center.x - h.x, 0.0f, b.center.y - h.y}, {b.center.x + h.x, b.height, b.center.y + h.y});
    }
    return input;
}

eng::CityDesc CityDrawing(const CityData& city) {
    eng::CityDesc desc;
    desc.groundSize = city.groundSize;
    desc.groundColour = city.groundColor;
    for (const StreetData& s : city.streets) desc.streets.push_back({s.from, s.to, s.width, s.pavement});
    for (const SquareData& q : city.squares) {
        eng::SquareDesc square;
        square.centre = q.center;
        square.size = q.size;
        square.fountain = false;  // a fountain would need a collider and a hole in the navigation mesh
        desc.squares.push_back(square);
    }
    // Seeds count from 1 in data order, so inserting a building shifts the seeds of those after
    // it.
    uint32_t seed = 1;
    for (const BuildingData& b : city.buildings)
        desc.buildings.push_back({b.center, b.size, b.height, b.wallColor, b.roofColor, seed++});
    return desc;
}

}  // namespace game

/*
 * Fills a CityDesc from fixed numbers, so each call returns the same city. Streets go down first,
 * then two buildings in each cell of a 4 by 4 grid of blocks except one, which becomes the square
 * with its trees. A running seed picks each building's height and colours.
 */
#include "engine/render/procedural/SampleCity.h"

namespace eng {

CityDesc SampleCityBlock() {
    CityDesc city;
    city.groundSize = {160, 160};
    const glm::vec4 walls[] = {{0.95f, 0.82f, 0.62f, 1}, {0.85f, 0.55f, 0.45f, 1}, {0.70f, 0.80f, 0.90f, 1},
                               {0.95f, 0.95f, 0.90f, 1}, {0.75f, 0.85f, 0.65f, 1}, {0.95f, 0.70f, 0.55f, 1}};
    const glm::vec4 roofs[] = {{0.55f, 0.30f, 0.25f, 1}, {0.35f, 0.38f, 0.42f, 1}, {0.45f, 0.45f, 0.50f, 1}};
    // Streets every 40 units in both directions.
    for (float at : {-40.0f, 0.0f, 40.0f}) {
        city.streets.push_back({{-80, at}, {80, at}, 9, 2.5f});
        city.streets.push_back({{at, -80}, {at, 80}, 9, 2.5f});
    }
    uint32_t seed = 1;
    for (float bx : {-60.0f, -20.0f, 20.0f, 60.0f}) {
        for (float bz : {-60.0f, -20.0f, 20.0f, 60.0f}) {
            if (bx == 20.0f && bz == 20.0f) continue;  // the square
            // Two buildings per block, each a different height and colour.
            for (int k = 0; k < 2; ++k) {
                BuildingDesc b;
                b.centre = {bx + (k == 0 ? -7.0f : 7.5f), bz + (k == 0 ? -3.0f : 4.0f)};
                b.size = {k == 0 ? 14.0f : 12.0f, k == 0 ? 20.0f : 16.0f};
                // Heights run from 8 to 24 in steps of 4: seed 1 gives 7 % 5 = 2, so 16.
                b.height = 8.0f + static_cast<float>((seed * 7) % 5) * 4.0f;
                b.wallColour = walls[seed % 6];
                b.roofColour = roofs[seed % 3];
                // The seed advances last, so height, both colours and the stored seed agree.
                b.seed = seed++;
                city.buildings.push_back(b);
            }
        }
    }
    city.squares.push_back({{20, 20}, {28, 28}});
    for (float x : {10.0f, 30.0f})
        for (float z : {10.0f, 30.0f}) city.trees.push_back({x, z});
    // Thirteen trees, from x = -75 to 69, beside the street at z = -40.
    for (float x = -75; x < 80; x += 12) city.trees.push_back({x, -46.5f});
    return city;
}

}  // namespace eng

#pragma once
// City pieces as meshes: ground, streets with markings and kerbs, buildings with window rows and
// roofs, paved squares, trees. BuildCity merges a whole layout into one static mesh.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace eng {

struct StreetDesc {
    glm::vec2 from{0}, to{0};  // centre line on the ground plane (x, z)
    float width = 8.0f;        // carriageway; the pavements come on top of it
    float pavement = 2.0f;     // each side
};

struct BuildingDesc {
    glm::vec2 centre{0};  // ground plane (x, z)
    glm::vec2 size{10};   // footprint x, z
    float height = 12.0f;
    glm::vec4 wallColour{0.9f, 0.8f, 0.6f, 1};
    glm::vec4 roofColour{0.55f, 0.3f, 0.25f, 1};
    uint32_t seed = 0;  // varies the rooftop details
};

struct SquareDesc {
    glm::vec2 centre{0};
    glm::vec2 size{20};
    glm::vec4 tileA{0.86f, 0.82f, 0.74f, 1};
    glm::vec4 tileB{0.78f, 0.74f, 0.66f, 1};
    bool fountain = true;
};

struct CityDesc {
    glm::vec2 groundSize{200};  // centred on the origin
    glm::vec4 groundColour{0.55f, 0.75f, 0.42f, 1};
    std::vector<StreetDesc> streets;
    std::vector<BuildingDesc> buildings;
    std::vector<SquareDesc> squares;
    std::vector<glm::vec2> trees;
};

void AddGround(MeshData& mesh, const glm::vec2& size, const glm::vec4& colour);
// `gaps` are stretches (distance from `from`, x to y) where other streets cross: no pavement, no
// markings there, and zebra crossings on both sides of each.
void AddStreet(MeshData& mesh, const StreetDesc& street, std::span<const glm::vec2> gaps = {});
// Stretches of `street` covered by the carriageways and pavements of the others.
std::vector<glm::vec2> StreetCrossings(const StreetDesc& street, std::span<const StreetDesc> others);
void AddBuilding(MeshData& mesh, const BuildingDesc& building);
void AddSquare(MeshData& mesh, const SquareDesc& square);
void AddTree(MeshData& mesh, const glm::vec2& at, float scale = 1.0f);
MeshData BuildCity(const CityDesc& city);

}  // namespace eng

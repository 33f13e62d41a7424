#pragma once
// Low-poly people built from a few boxes: legs, torso, arms, head, plus hair, hats and extras that
// make the skins tell apart at a glance from the game camera. Feet at y = 0, facing +z, about
// 1.7 units tall at body scale 1.

#include <span>
#include <string>

#include "engine/render/RenderTypes.h"

namespace eng {

enum class enHair : uint8_t { NONE, SHORT, LONG, MOHAWK, BUN, SPIKY };
enum class enHat : uint8_t { NONE, CAP, TOP_HAT, PARTY_CONE, CROWN, HELMET, BEANIE, HEADBAND, COWBOY };
enum class enExtra : uint8_t { NONE, BACKPACK, SKIRT, CAPE, BELT, SCARF };

struct PersonStyle {
    std::string name;
    glm::vec3 bodyScale{1};  // x width, y height, z depth of the whole figure
    float headScale = 1.0f;
    glm::vec4 skin{0.96f, 0.80f, 0.66f, 1};
    glm::vec4 shirt{0.8f, 0.8f, 0.8f, 1};
    glm::vec4 trousers{0.35f, 0.35f, 0.4f, 1};
    glm::vec4 shoes{0.2f, 0.2f, 0.22f, 1};
    glm::vec4 hairColour{0.25f, 0.17f, 0.1f, 1};
    glm::vec4 accent{1, 0.85f, 0.2f, 1};  // hat, cape, backpack
    enHair hair = enHair::SHORT;
    enHat hat = enHat::NONE;
    enExtra extra = enExtra::NONE;
};

// The look of people no team has claimed yet: plain and grey, so team colours stand out.
const PersonStyle& NeutralPersonStyle();
// The skins the player can own and the bots wear; index = skin number. At least twelve.
std::span<const PersonStyle> PersonSkins();

// FULL for people seen close; LOW drops the face, hands and small hair pieces (about half the
// triangles) for people far from the camera, keeping the silhouette, colours and hat of the skin.
enum class enPersonDetail : uint8_t { FULL, LOW };

// The whole figure as one mesh; limb vertices carry their part and joint for the pose shader.
MeshData BuildPerson(const PersonStyle& style, enPersonDetail detail = enPersonDetail::FULL);

// Joint heights of a figure (scaled by its body), for effects placed on a person.
float PersonHeight(const PersonStyle& style);

}  // namespace eng

/*
 * Builds a low-poly person from boxes and prisms, styled by a PersonStyle. BuildPerson makes
 * limbs, torso and extra in one mesh and the head with hair and hat in another, so that the head
 * can be scaled about the neck before it joins the body; the body scale then stretches the result.
 * Limbs are tagged with a body part and a joint pivot as they are added. The helpers work in the
 * coordinates of the unscaled figure, with feet at y = 0 and the face towards +z. The built-in
 * styles live in static tables made on first use.
 */
#include "engine/render/procedural/PersonBuilder.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/procedural/MeshBuilder.h"

namespace eng {

namespace {

constexpr glm::vec4 Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

// Heights of the unit figure; everything else is placed from these.
constexpr float HIP = 0.80f;
// Height of the arm pivots. The sleeves run from 0.92 to 1.34, so an arm turns about a point just
// inside its upper end.
constexpr float SHOULDER = 1.31f;
constexpr float NECK = 1.40f;
constexpr float HEAD_TOP = 1.71f;
constexpr float ARM_X = 0.285f;

// Fills a style from the values that differ between skins; hair colour, skin and proportions have
// defaults. Shoes are not set here and keep the value a new PersonStyle has.
PersonStyle Style(std::string name, glm::vec4 shirt, glm::vec4 trousers, enHair hair, enHat hat, enExtra extra,
                  glm::vec4 accent, glm::vec4 hairColour = Rgb(0.25f, 0.17f, 0.1f),
                  glm::vec4 skin = Rgb(0.96f, 0.80f, 0.66f), glm::vec3 body = glm::vec3(1), float head = 1.0f) {
    PersonStyle s;
    s.name = std::move(name);
    s.shirt = shirt, s.trousers = trousers, s.hair = hair, s.hat = hat, s.extra = extra, s.accent = accent;
    s.hairColour = hairColour, s.skin = skin, s.bodyScale = body, s.headScale = head;
    return s;
}

// The table is built on the first call and lives until the program ends, so references and spans
// to it stay valid. Its size is part of the type, here and in the return type, so adding a skin
// means changing both.
const std::array<PersonStyle, 16>& SkinTable() {
    static const glm::vec4 TAN = Rgb(0.80f, 0.60f, 0.45f), BROWN = Rgb(0.55f, 0.38f, 0.27f),
                           DEEP = Rgb(0.40f, 0.27f, 0.19f);
    static const std::array<PersonStyle, 16> table = {
        Style("Classic", Rgb(0.20f, 0.45f, 0.90f), Rgb(0.20f, 0.25f, 0.45f), enHair::SHORT, enHat::NONE, enExtra::NONE,
              Rgb(1, 1, 1)),
        Style("Sporty", Rgb(0.92f, 0.20f, 0.20f), Rgb(0.95f, 0.95f, 0.95f), enHair::SHORT, enHat::CAP, enExtra::NONE,
              Rgb(1, 1, 1), Rgb(0.1f, 0.08f, 0.06f), TAN),
        Style("Gentleman", Rgb(0.22f, 0.22f, 0.26f), Rgb(0.12f, 0.12f, 0.14f), enHair::SHORT, enHat::TOP_HAT,
              enExtra::NONE, Rgb(0.08f, 0.08f, 0.1f), Rgb(0.4f, 0.4f, 0.4f), Rgb(0.96f, 0.80f, 0.66f),
              glm::vec3(0.95f, 1.08f, 0.95f)),
        Style("Party", Rgb(1.00f, 0.85f, 0.15f), Rgb(0.55f, 0.25f, 0.75f), enHair::SHORT, enHat::PARTY_CONE,
              enExtra::NONE, Rgb(1.0f, 0.35f, 0.7f), Rgb(0.85f, 0.45f, 0.15f), BROWN),
        Style("King", Rgb(0.50f, 0.20f, 0.65f), Rgb(0.30f, 0.12f, 0.40f), enHair::SHORT, enHat::CROWN, enExtra::CAPE,
              Rgb(0.85f, 0.10f, 0.15f), Rgb(0.45f, 0.3f, 0.15f), Rgb(0.96f, 0.80f, 0.66f),
              glm::vec3(1.12f, 1.0f, 1.12f)),
        Style("Biker", Rgb(0.15f, 0.15f, 0.17f), Rgb(0.45f, 0.45f, 0.50f), enHair::NONE, enHat::HELMET, enExtra::NONE,
              Rgb(1.0f, 0.50f, 0.05f), Rgb(0.2f, 0.2f, 0.2f), DEEP, glm::vec3(1.15f, 1.02f, 1.1f)),
        Style("Winter", Rgb(0.10f, 0.65f, 0.65f), Rgb(0.25f, 0.25f, 0.30f), enHair::SHORT, enHat::BEANIE,
              enExtra::SCARF, Rgb(0.90f, 0.15f, 0.20f)),
        Style("Punk", Rgb(0.12f, 0.12f, 0.12f), Rgb(0.85f, 0.10f, 0.15f), enHair::MOHAWK, enHat::NONE, enExtra::BELT,
              Rgb(0.8f, 0.8f, 0.85f), Rgb(0.15f, 0.95f, 0.25f)),
        Style("Dancer", Rgb(1.00f, 0.55f, 0.75f), Rgb(1.00f, 0.70f, 0.85f), enHair::BUN, enHat::NONE, enExtra::SKIRT,
              Rgb(1, 1, 1), Rgb(0.98f, 0.85f, 0.4f), Rgb(0.96f, 0.80f, 0.66f), glm::vec3(0.88f, 1.0f, 0.9f)),
        Style("Hiker", Rgb(0.45f, 0.55f, 0.20f), Rgb(0.70f, 0.60f, 0.40f), enHair::SHORT, enHat::NONE,
              enExtra::BACKPACK, Rgb(1.0f, 0.55f, 0.10f), Rgb(0.6f, 0.35f, 0.15f), TAN),
        Style("Cowboy", Rgb(0.70f, 0.40f, 0.20f), Rgb(0.25f, 0.35f, 0.65f), enHair::SHORT, enHat::COWBOY, enExtra::BELT,
              Rgb(0.55f, 0.35f, 0.18f), Rgb(0.3f, 0.2f, 0.1f), BROWN),
        Style("Athlete", Rgb(0.97f, 0.97f, 0.97f), Rgb(0.15f, 0.30f, 0.85f), enHair::SPIKY, enHat::HEADBAND,
              enExtra::NONE, Rgb(0.95f, 0.15f, 0.15f), Rgb(0.1f, 0.08f, 0.06f), DEEP),
        Style("Rocker", Rgb(0.60f, 0.08f, 0.12f), Rgb(0.10f, 0.10f, 0.12f), enHair::LONG, enHat::NONE, enExtra::BELT,
              Rgb(0.85f, 0.85f, 0.9f), Rgb(0.08f, 0.06f, 0.06f)),
        Style("Chef", Rgb(0.98f, 0.98f, 0.98f), Rgb(0.20f, 0.20f, 0.22f), enHair::SHORT, enHat::TOP_HAT, enExtra::SCARF,
              Rgb(0.98f, 0.98f, 0.98f), Rgb(0.3f, 0.2f, 0.1f), TAN),
        Style("Giant", Rgb(1.00f, 0.50f, 0.10f), Rgb(0.35f, 0.25f, 0.15f), enHair::NONE, enHat::NONE, enExtra::BELT,
              Rgb(0.2f, 0.2f, 0.2f), Rgb(0.2f, 0.2f, 0.2f), BROWN, glm::vec3(1.3f, 1.15f, 1.25f), 0.9f),
        Style("Kid", Rgb(0.45f, 0.80f, 1.00f), Rgb(0.95f, 0.75f, 0.20f), enHair::SHORT, enHat::CAP, enExtra::BACKPACK,
              Rgb(1.0f, 0.85f, 0.10f), Rgb(0.75f, 0.45f, 0.2f), Rgb(0.96f, 0.80f, 0.66f), glm::vec3(0.9f, 0.78f, 0.9f),
              1.25f),
    };
    return table;
}

void AddHair(MeshBuilder& b, const PersonStyle& s) {
    const glm::vec4 c = s.hairColour;
    switch (s.hair) {
        case enHair::NONE:
            break;
        case enHair::SHORT:
            // The cap of hair is 0.29 wide over a head of 0.27, and it spans 1.67 to 1.74 in
            // height. It overlaps the head's top at 1.71 and overhangs the sides, so the surfaces
            // do not coincide and flicker.
            b.AddBox({0, HEAD_TOP - 0.005f, -0.005f}, {0.29f, 0.07f, 0.29f}, c);
            b.AddBox({0, 1.62f, -0.128f}, {0.29f, 0.17f, 0.05f}, c);
            break;
        case enHair::LONG:
            b.AddBox({0, HEAD_TOP - 0.005f, -0.005f}, {0.30f, 0.07f, 0.30f}, c);
            // Runs from 1.29 to 1.71, so the hair hangs past the neck at 1.40 and down behind the
            // shoulders.
            b.AddBox({0, 1.50f, -0.135f}, {0.31f, 0.42f, 0.07f}, c);
            b.AddBox({-0.15f, 1.56f, -0.02f}, {0.035f, 0.26f, 0.22f}, c);
            b.AddBox({0.15f, 1.56f, -0.02f}, {0.035f, 0.26f, 0.22f}, c);
            break;
        case enHair::MOHAWK:
            // Starts at 1.70, sunk 0.01 into the head so that no gap shows beneath it.
            b.AddBox({0, HEAD_TOP + 0.06f, -0.01f}, {0.06f, 0.14f, 0.30f}, c);
            break;
        case enHair::BUN:
            b.AddBox({0, HEAD_TOP - 0.005f, -0.005f}, {0.29f, 0.07f, 0.29f}, c);
            b.AddBox({0, 1.62f, -0.128f}, {0.29f, 0.17f, 0.05f}, c);
            b.AddBox({0, HEAD_TOP + 0.03f, -0.12f}, {0.13f, 0.13f, 0.13f}, c);
            break;
        case enHair::SPIKY:
            b.AddBox({0, HEAD_TOP - 0.01f, -0.005f}, {0.28f, 0.05f, 0.28f}, c);
            for (float x : {-0.08f, 0.0f, 0.08f})
                for (float z : {-0.07f, 0.05f}) b.AddCylinder({x, HEAD_TOP, z}, 0.055f, 0.0f, 0.12f, 4, c);
            break;
    }
}

// Hats are placed from the top of the unscaled head and are added to the head's mesh, so they grow
// and shrink with it.
void AddHat(MeshBuilder& b, const PersonStyle& s) {
    const glm::vec4 c = s.accent;
    const glm::vec4 white = Rgb(1, 1, 1), gold = Rgb(1.0f, 0.80f, 0.15f);
    switch (s.hat) {
        case enHat::NONE:
            break;
        case enHat::CAP:
            b.AddBox({0, HEAD_TOP + 0.03f, 0}, {0.30f, 0.09f, 0.30f}, c);
            // The peak reaches from z = 0.125 to 0.275, starting inside the cap and jutting out
            // over the face. The factor darkens the colour by a fifth but leaves alpha alone.
            b.AddBox({0, HEAD_TOP + 0.0f, 0.2f}, {0.26f, 0.025f, 0.15f}, c * glm::vec4(0.8f, 0.8f, 0.8f, 1));
            break;
        case enHat::TOP_HAT:
            b.AddCylinder({0, HEAD_TOP - 0.01f, 0}, 0.21f, 0.21f, 0.025f, 10, c);
            b.AddCylinder({0, HEAD_TOP, 0}, 0.125f, 0.135f, 0.28f, 10, c);
            break;
        case enHat::PARTY_CONE:
            b.AddCylinder({0, HEAD_TOP - 0.01f, 0}, 0.12f, 0.0f, 0.32f, 8, c);
            // The cone's tip is at 1.70 + 0.32 = 2.02, inside this box, which spans 2.00 to 2.06.
            b.AddBox({0, HEAD_TOP + 0.32f, 0}, {0.06f, 0.06f, 0.06f}, white);
            break;
        case enHat::CROWN:
            b.AddCylinder({0, HEAD_TOP - 0.02f, 0}, 0.15f, 0.15f, 0.06f, 8, gold);
            for (int i = 0; i < 6; ++i) {
                // A sixth of a turn per point, in radians. The points stand at 1.75, exactly where
                // the band of 0.06 that starts at 1.69 ends.
                const float a = static_cast<float>(i) * 1.0472f;
                b.AddCylinder({0.12f * std::sin(a), HEAD_TOP + 0.04f, 0.12f * std::cos(a)}, 0.035f, 0.0f, 0.09f, 4,
                              gold);
            }
            break;
        case enHat::HELMET:
            b.AddBox({0, 1.63f, -0.005f}, {0.34f, 0.24f, 0.34f}, c);
            b.AddBox({0, 1.69f, 0.0f}, {0.30f, 0.08f, 0.30f}, c);
            // The visor spans z = 0.16 to 0.18 while the shell's front is at 0.165, so it stands
            // 0.015 proud. At heights 1.535 to 1.625 it covers the eyes.
            b.AddBox({0, 1.58f, 0.17f}, {0.26f, 0.09f, 0.02f}, Rgb(0.1f, 0.12f, 0.18f));
            break;
        case enHat::BEANIE:
            b.AddTaperedBox({0, HEAD_TOP + 0.035f, 0}, {0.31f, 0.13f, 0.31f}, {0.75f, 0.75f}, c);
            b.AddBox({0, HEAD_TOP + 0.12f, 0}, {0.08f, 0.07f, 0.08f}, white);
            break;
        case enHat::HEADBAND:
            b.AddBox({0, 1.65f, 0}, {0.295f, 0.05f, 0.295f}, c);
            break;
        case enHat::COWBOY:
            b.AddCylinder({0, HEAD_TOP - 0.015f, 0}, 0.27f, 0.24f, 0.03f, 10, c);
            b.AddCylinder({0, HEAD_TOP, 0}, 0.13f, 0.11f, 0.15f, 8, c);
            // The hat band is 0.005 wider than the foot of the crown and has the same 8 segments,
            // so its sides line up and stay just outside.
            b.AddCylinder({0, HEAD_TOP + 0.01f, 0}, 0.135f, 0.135f, 0.03f, 8, Rgb(0.2f, 0.12f, 0.06f));
            break;
    }
}

// Extras take whatever part the builder is set to, so the caller must select the upper body first;
// otherwise they would swing with an arm.
void AddExtra(MeshBuilder& b, const PersonStyle& s) {
    const glm::vec4 c = s.accent;
    switch (s.extra) {
        case enExtra::NONE:
            break;
        case enExtra::BACKPACK:
            b.AddBox({0, 1.12f, -0.17f}, {0.30f, 0.34f, 0.12f}, c);
            b.AddBox({0, 1.02f, -0.235f}, {0.22f, 0.12f, 0.03f}, c * glm::vec4(0.8f, 0.8f, 0.8f, 1));
            break;
        case enExtra::SKIRT:
            // The top narrows to 0.50 * 0.76 = 0.38, the width of the torso's lower edge, so the
            // skirt meets the waist. It takes the trouser colour, not the accent.
            b.AddTaperedBox({0, 0.80f, 0}, {0.50f, 0.26f, 0.34f}, {0.76f, 0.7f}, s.trousers);
            break;
        case enExtra::CAPE:
            // Spans z = -0.15 to -0.12, leaving 0.01 behind the torso's back at -0.11.
            b.AddTaperedBox({0, 1.0f, -0.135f}, {0.54f, 0.66f, 0.03f}, {0.8f, 1.0f}, c);
            break;
        case enExtra::BELT:
            // Wider and deeper than both the hips (0.36 by 0.21) and the torso's lower edge (0.38
            // by 0.22), so it shows all round over the seam between them.
            b.AddBox({0, 0.88f, 0}, {0.40f, 0.05f, 0.245f}, c);
            break;
        case enExtra::SCARF:
            b.AddBox({0, 1.385f, 0}, {0.30f, 0.08f, 0.27f}, c);
            b.AddBox({0.08f, 1.26f, 0.125f}, {0.07f, 0.22f, 0.03f}, c);
            break;
    }
}

}  // namespace

const PersonStyle& NeutralPersonStyle() {
    static const PersonStyle neutral =
        Style("Neutral", Rgb(0.78f, 0.78f, 0.76f), Rgb(0.52f, 0.52f, 0.55f), enHair::SHORT, enHat::NONE, enExtra::NONE,
              Rgb(0.7f, 0.7f, 0.7f), Rgb(0.42f, 0.38f, 0.34f), Rgb(0.85f, 0.76f, 0.68f));
    return neutral;
}

std::span<const PersonStyle> PersonSkins() {
    return SkinTable();
}

float PersonHeight(const PersonStyle& style) {
    // Follows the order of scaling in BuildPerson: the head stretches above the neck, then the
    // body scale applies to the sum. For a head scale of 1.25 and a body scale of 0.78 that is
    // (1.40 + 0.31 * 1.25) * 0.78, about 1.39. Hair and hats are not counted.
    return (NECK + (HEAD_TOP - NECK) * style.headScale) * style.bodyScale.y;
}

MeshData BuildPerson(const PersonStyle& s, enPersonDetail detail) {
    const bool full = detail == enPersonDetail::FULL;
    MeshData body;
    MeshBuilder b(body);
    b.SetSkipBottoms(true);
    // Legs with shoes, swinging at the hips.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.1f : 0.1f;
        // The pivot lies in the leg's own middle line at hip height, so a swing keeps the leg in
        // its plane.
        b.SetPart(side == 0 ? enBodyPart::LEG_LEFT : enBodyPart::LEG_RIGHT, {x, HIP, 0});
        if (full) {
            b.AddBox({x, 0.45f, 0}, {0.15f, 0.70f, 0.17f}, s.trousers);
            b.AddBox({x, 0.05f, 0.03f}, {0.17f, 0.10f, 0.26f}, s.shoes);
        } else {
            // One box stands in for leg and shoe, so it reaches down to the ground itself.
            b.AddBox({x, 0.43f, 0}, {0.16f, 0.86f, 0.18f}, s.trousers);
        }
    }
    // Arms with hands, swinging at the shoulders.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -ARM_X : ARM_X;
        b.SetPart(side == 0 ? enBodyPart::ARM_LEFT : enBodyPart::ARM_RIGHT, {x, SHOULDER, 0});
        b.AddBox({x, 1.13f, 0}, {0.115f, 0.42f, 0.135f}, s.shirt);
        // The hand's top at 0.925 goes 0.005 into the sleeve, which closes the joint.
        if (full) b.AddBox({x, 0.87f, 0}, {0.10f, 0.11f, 0.11f}, s.skin);
    }
    b.SetPart(enBodyPart::UPPER_BODY);
    if (full) b.AddBox({0, 0.85f, 0}, {0.36f, 0.12f, 0.21f}, s.trousers);
    // Widens upward from 0.38 to 0.456, so the upper edge at 0.228 from the middle reaches the
    // arms, whose inner sides are at 0.2275.
    b.AddTaperedBox({0, 1.115f, 0}, {0.38f, 0.47f, 0.22f}, {1.2f, 1.0f}, s.shirt);
    if (full) b.AddBox({0, 1.38f, 0}, {0.12f, 0.08f, 0.12f}, s.skin);
    AddExtra(b, s);

    // The head and what sits on it scale together about the neck.
    MeshData head;
    MeshBuilder h(head);
    h.SetSkipBottoms(true);
    // Part and pivot belong to a builder, not to the mesh, so this second builder needs the part
    // set again. Without it the head would stay RIGID.
    h.SetPart(enBodyPart::UPPER_BODY);
    h.AddBox({0, (NECK + HEAD_TOP) * 0.5f + 0.005f, 0}, {0.27f, HEAD_TOP - NECK - 0.01f, 0.27f}, s.skin);
    if (full) {
        // Eyes and mouth are flat decals just in front of the face.
        const glm::vec4 eye = Rgb(0.08f, 0.08f, 0.1f);
        // The face is at 0.135, half of the head's 0.27. The 0.002 in front of it keeps the decals
        // from fighting with the face for depth.
        const float z = 0.137f;
        for (float x : {-0.06f, 0.06f})
            h.AddQuad({x - 0.025f, 1.55f, z}, {x + 0.025f, 1.55f, z}, {x + 0.025f, 1.61f, z}, {x - 0.025f, 1.61f, z},
                      {0, 0, 1}, eye);
        h.AddQuad({-0.04f, 1.491f, z}, {0.04f, 1.491f, z}, {0.04f, 1.509f, z}, {-0.04f, 1.509f, z}, {0, 0, 1},
                  Rgb(0.65f, 0.3f, 0.3f));
    }
    // Mohawk and long hair shape the outline, so they keep their full form at low detail. Short
    // hair, buns and spikes shrink to the one flat cap, and a bald head gets nothing.
    if (full || s.hair == enHair::MOHAWK || s.hair == enHair::LONG)
        AddHair(h, s);
    else if (s.hair != enHair::NONE)
        h.AddBox({0, HEAD_TOP - 0.005f, -0.005f}, {0.29f, 0.07f, 0.29f}, s.hairColour);
    AddHat(h, s);
    const glm::vec3 neck{0, NECK, 0};
    // Read from the right: move the neck to the origin, scale, move it back. The neck stays put
    // while the rest grows away from it; at head scale 1.25 the top goes from 1.71 to 1.40 +
    // 0.3875 = 1.7875.
    body.Append(head, glm::translate(glm::mat4(1), neck) * glm::scale(glm::mat4(1), glm::vec3(s.headScale)) *
                          glm::translate(glm::mat4(1), -neck));

    MeshData out;
    // Scales about the origin, so the feet stay on the ground at any size. The head is already
    // part of the body here and takes both scales.
    out.Append(body, glm::scale(glm::mat4(1), s.bodyScale));
    return out;
}

}  // namespace eng

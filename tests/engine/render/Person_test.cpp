/*
 * Checks the generated people: that each skin builds a sound mesh with all its parts, that no two
 * skins look alike, and that the clips which pose the limbs repeat and shift as they should.
 * Meshes are built afresh from the style list and judged through the shared winding check, the set
 * of part numbers and a rough fingerprint. Poses are judged as plain numbers at chosen times,
 * without any mesh.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/procedural/PersonBuilder.h"
#include "engine/render/procedural/PersonClips.h"
#include "tests/engine/render/MeshCheck.h"

namespace eng {
namespace {

std::set<int> PartsOf(const MeshData& mesh) {
    std::set<int> parts;
    for (const Vertex& v : mesh.vertices) parts.insert(static_cast<int>(v.part));
    return parts;
}

// A coarse fingerprint of shape and colours, so two skins that look alike compare equal.
std::pair<size_t, glm::vec3> Fingerprint(const MeshData& mesh) {
    // Summed over all vertices and rounded to tenths: a sum of 12.34 becomes 123, so tiny colour
    // differences do not make two skins count as different.
    glm::vec3 colourSum(0);
    for (const Vertex& v : mesh.vertices) colourSum += glm::vec3(v.colour);
    return {mesh.vertices.size(), glm::round(colourSum * 10.0f)};
}

TEST(PersonBuilder, EverySkinHasAllBodyPartsAndAClosedWinding) {
    ASSERT_GE(PersonSkins().size(), 12u);
    // Holds addresses, so it relies on both functions handing out objects that outlast the loop.
    std::vector<const PersonStyle*> styles{&NeutralPersonStyle()};
    for (const PersonStyle& s : PersonSkins()) styles.push_back(&s);
    for (const PersonStyle* s : styles) {
        SCOPED_TRACE(s->name);
        const MeshData mesh = BuildPerson(*s);
        test::ExpectWellFormed(mesh);
        // Comparing whole sets also rejects a vertex with a part number outside 1 to 5, not just a
        // missing part.
        EXPECT_EQ(PartsOf(mesh), (std::set<int>{1, 2, 3, 4, 5}));
        // Limbs turn about joints at the hips and shoulders, on their own side of the body.
        for (const Vertex& v : mesh.vertices) {
            const auto part = static_cast<enBodyPart>(v.part);
            if (part == enBodyPart::LEG_LEFT || part == enBodyPart::ARM_LEFT) {
                EXPECT_LT(v.pivot.x, 0);
            }
            if (part == enBodyPart::LEG_RIGHT || part == enBodyPart::ARM_RIGHT) {
                EXPECT_GT(v.pivot.x, 0);
            }
        }
        // The high start for bottom makes a mesh without vertices fail the check against 0.
        float top = 0, bottom = 1e9f;
        for (const Vertex& v : mesh.vertices)
            top = std::max(top, v.position.y), bottom = std::min(bottom, v.position.y);
        // The feet rest at y = 0, so a person placed at ground height stands on the ground.
        EXPECT_NEAR(bottom, 0, 1e-4f);
        EXPECT_GT(top, 1.2f);
        EXPECT_LT(top, 2.4f);
    }
}

TEST(PersonBuilder, SkinsDifferFromEachOtherAndFromNeutral) {
    std::set<std::string> names{NeutralPersonStyle().name};
    std::vector<std::pair<size_t, glm::vec3>> prints{Fingerprint(BuildPerson(NeutralPersonStyle()))};
    for (const PersonStyle& s : PersonSkins()) {
        EXPECT_TRUE(names.insert(s.name).second) << "duplicate skin name " << s.name;
        const auto print = Fingerprint(BuildPerson(s));
        // Both vertex count and colour sum must match to be alike, so skins of one shape pass if
        // their colours differ.
        for (const auto& other : prints) EXPECT_FALSE(print == other) << s.name << " looks like an earlier skin";
        prints.push_back(print);
    }
}

TEST(PersonClips, CyclesRepeatAndPhaseShiftsThem) {
    for (enPersonClip clip : {enPersonClip::IDLE, enPersonClip::RUN, enPersonClip::DANCE, enPersonClip::SHOW}) {
        SCOPED_TRACE(static_cast<int>(clip));
        const float period = PersonClipPeriod(clip);
        const PersonPose a = EvaluatePersonClip(clip, 0.37f), b = EvaluatePersonClip(clip, 0.37f + period);
        EXPECT_NEAR(a.armLeft, b.armLeft, 1e-4f);
        EXPECT_NEAR(a.raiseRight, b.raiseRight, 1e-4f);
        EXPECT_NEAR(a.bob, b.bob, 1e-4f);
        // Half a cycle of phase is half a period later.
        const PersonPose shifted = EvaluatePersonClip(clip, 0.37f, 0.5f),
                         later = EvaluatePersonClip(clip, 0.37f + period * 0.5f);
        // Phase is a fraction of the cycle, whatever the clip's period: 0.5 here equals period *
        // 0.5 seconds.
        EXPECT_NEAR(shifted.legLeft, later.legLeft, 1e-4f);
    }
}

TEST(PersonClips, RunSwingsLimbsInOppositionAndDanceRaisesTheArms) {
    const PersonPose run = EvaluatePersonClip(enPersonClip::RUN, PersonClipPeriod(enPersonClip::RUN) * 0.25f);
    EXPECT_GT(run.legLeft, 0.5f);
    EXPECT_FLOAT_EQ(run.legRight, -run.legLeft);
    // A negative product means the two angles have opposite signs.
    EXPECT_LT(run.armLeft * run.legLeft, 0);  // arm against leg on the same side
    const PersonPose dance = EvaluatePersonClip(enPersonClip::DANCE, 0.1f);
    EXPECT_GT(dance.raiseLeft, 1.5f);
    EXPECT_GT(dance.raiseRight, 1.5f);
    const PersonPose idle = EvaluatePersonClip(enPersonClip::IDLE, 0.1f);
    EXPECT_LT(std::abs(idle.legLeft) + std::abs(idle.armLeft), 0.2f);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(PersonBuilder, LowDetailKeepsThePartsWithFarFewerTriangles) {
    for (const PersonStyle& s : PersonSkins()) {
        SCOPED_TRACE(s.name);
        const MeshData full = BuildPerson(s), low = BuildPerson(s, enPersonDetail::LOW);
        test::ExpectWellFormed(low);
        EXPECT_EQ(PartsOf(low), PartsOf(full));
        // Asks for under 80 percent in whole numbers, without division: 1000 full triangles allow
        // at most 799 low ones.
        EXPECT_LT(low.TriangleCount() * 10, full.TriangleCount() * 8);
    }
}

}  // namespace
}  // namespace eng

/*
 * Checks the procedural mesh builders, the particle burst and the street-crossing calculation by
 * inspecting the data they return. Meshes go through a shared well-formedness check, and some are
 * also compared by triangle count or vertex by vertex. The burst runs on a clock that the tests
 * set by hand, so particle age does not depend on real time.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/procedural/CarBuilder.h"
#include "engine/render/procedural/CityBuilder.h"
#include "engine/render/procedural/Effects.h"
#include "tests/engine/render/MeshCheck.h"

namespace eng {
namespace {

TEST(Builders, CarAndEffectMeshesAreWellFormed) {
    test::ExpectWellFormed(BuildCar({0.9f, 0.2f, 0.2f, 1}));
    test::ExpectWellFormed(BuildParticleCube());
    test::ExpectWellFormed(BuildBlobShadow());
}

TEST(Builders, CityPiecesAreWellFormedAndTallerBuildingsGetMoreWindowRows) {
    CityDesc city;
    city.streets.push_back({{-50, 0}, {50, 0}, 8, 2});
    city.squares.push_back({{20, 20}, {16, 16}});
    city.trees.push_back({5, 5});
    BuildingDesc low;
    low.height = 7;
    city.buildings.push_back(low);
    test::ExpectWellFormed(BuildCity(city));

    MeshData lowMesh, highMesh;
    AddBuilding(lowMesh, low);
    BuildingDesc high = low;
    high.height = 25;
    // The taller building is about 3.6 times as high (25 against 7) and must have more than twice
    // the triangles, so merely stretching the walls would not pass.
    AddBuilding(highMesh, high);
    EXPECT_GT(highMesh.TriangleCount(), lowMesh.TriangleCount() * 2);
}

TEST(Builders, DegenerateStreetAddsNothing) {
    MeshData mesh;
    // The first street has no length, and so no direction to build along; the second has length
    // but a carriageway of width 0. Both must be skipped entirely, even though their pavements are
    // 2 wide.
    AddStreet(mesh, {{3, 3}, {3, 3}, 8, 2});
    AddStreet(mesh, {{0, 0}, {10, 0}, 0, 2});
    EXPECT_TRUE(mesh.vertices.empty());
}

TEST(MeshDataAppend, MovesPositionsAndNormalsAndOffsetsIndices) {
    MeshData a = BuildParticleCube(), b = BuildParticleCube();
    const size_t before = a.vertices.size();
    // GLM applies the rightmost transform first: a point is turned about the y axis, then moved.
    // For example (1, 0, 0) turns to (0, 0, -1) and ends at (10, 0, -1).
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1), {10, 0, 0}), glm::radians(90.0f), {0, 1, 0});
    a.Append(b, m);
    ASSERT_EQ(a.vertices.size(), before * 2);
    EXPECT_EQ(a.indices[b.indices.size()], b.indices[0] + before);
    for (size_t i = 0; i < before; ++i) {
        const glm::vec3 expected = glm::vec3(m * glm::vec4(b.vertices[i].position, 1));
        EXPECT_NEAR(glm::length(a.vertices[before + i].position - expected), 0, 1e-5f);
        // The 3x3 part leaves out the translation, which must not affect directions. It is enough
        // for normals here because m only rotates and moves, without scaling.
        EXPECT_NEAR(glm::length(a.vertices[before + i].normal - glm::mat3(m) * b.vertices[i].normal), 0, 1e-5f);
    }
    test::ExpectWellFormed(a);
}

TEST(CaptureBurst, ParticlesLiveOnceAndTheRingBufferCapsThem) {
    CaptureBurst burst(32);
    burst.Emit({0, 0, 0}, {1, 0, 0, 1}, 20, 1);
    EXPECT_EQ(burst.LiveCount(), 20u);
    // 20 + 20 makes 40 particles for 32 places, so the second throw overwrites 8 from the first.
    burst.Emit({5, 0, 0}, {0, 1, 0, 1}, 20, 2);
    EXPECT_EQ(burst.LiveCount(), 32u);  // the oldest were replaced
    burst.SetClock(0.1);
    const auto instances = burst.Instances();
    ASSERT_EQ(instances.size(), 32u);
    EXPECT_GT(instances[0].model[3].y, 0.0f);
    burst.SetClock(1.1);
    EXPECT_EQ(burst.LiveCount(), 0u);
    EXPECT_TRUE(burst.Instances().empty());
}

// Throws wait until the burst is drawn or counted: a burst first drawn after several throws, made
// at different times and more than it keeps waiting, draws exactly what one drawn after every
// throw does.
TEST(CaptureBurst, ThrowsDrawnLateMatchThrowsDrawnAtOnce) {
    // Five throws of 10 make 50 particles for 24 places, so both bursts wrap around. Calling
    // Instances() on early after each throw makes it process that throw at once.
    CaptureBurst late(24), early(24);
    for (int e = 0; e < 5; ++e) {
        const glm::vec3 at(static_cast<float>(e), 0, 0);
        const glm::vec4 colour(0.2f * static_cast<float>(e), 1, 0, 1);
        late.Emit(at, colour, 10, static_cast<uint32_t>(e + 1));
        early.Emit(at, colour, 10, static_cast<uint32_t>(e + 1));
        (void)early.Instances();
        late.SetClock(0.15 * (e + 1));
        early.SetClock(0.15 * (e + 1));
    }
    const auto drawnLate = late.Instances();
    const auto drawnEarly = early.Instances();
    ASSERT_EQ(drawnLate.size(), drawnEarly.size());
    ASSERT_FALSE(drawnLate.empty());
    for (size_t i = 0; i < drawnLate.size(); ++i) {
        // Exact equality is intended: both bursts must reach the same numbers in the same order,
        // not merely close ones.
        EXPECT_EQ(drawnLate[i].model, drawnEarly[i].model) << "particle " << i;
        EXPECT_EQ(drawnLate[i].tint, drawnEarly[i].tint) << "particle " << i;
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(StreetCrossings, PerpendicularStreetLeavesAGapAsWideAsItsCarriagewayAndPavements) {
    const std::vector<StreetDesc> streets = {
        {{-50, 0}, {50, 0}, 8, 2}, {{10, -50}, {10, 50}, 10, 3}, {{-50, 5}, {50, 5}, 8, 2}};
    const auto gaps = StreetCrossings(streets[0], streets);
    ASSERT_EQ(gaps.size(), 1u);  // the parallel street never crosses
    // Gaps are measured along the street from its start. It starts at x = -50 and is crossed at x
    // = 10, so the centre lies at 60. Half the other carriageway plus one pavement is 10 / 2 + 3 =
    // 8, giving 52 to 68.
    EXPECT_NEAR(gaps[0].x, 60 - 8, 1e-3f);
    EXPECT_NEAR(gaps[0].y, 60 + 8, 1e-3f);
    // A street that ends before reaching this one leaves no gap.
    const std::vector<StreetDesc> apart = {streets[0], {{10, 20}, {10, 50}, 10, 3}};
    EXPECT_TRUE(StreetCrossings(apart[0], apart).empty());
}

}  // namespace
}  // namespace eng

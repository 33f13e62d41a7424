/*
 * Checks that a corridor kept between requests gives the same corners as a search from scratch.
 * NavCorridor::Request fills one path and NavMesh::FindPath the other, and ExpectSameCorners
 * compares them. LastRequestReused tells whether a request kept the old corridor, so the tests can
 * require reuse after small moves and a new search after jumps or a rebuild.
 */
#include "engine/nav/NavCorridor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavFixtures.h"

namespace eng {
namespace {

class NavCorridorOneBuilding : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mesh.Build(test::OneBuilding()).ok); }

    // The corridor reads only a few corners ahead; they must be the fresh path's first ones.
    void ExpectSameCorners(const NavPath& near, const NavPath& full) const {
        // With a limit of 3 and five corners in the fresh path, the first three are compared.
        const size_t ahead = std::min<size_t>(full.corners.size(), static_cast<size_t>(corridor.cornerLimit));
        ASSERT_EQ(near.corners.size(), ahead);
        for (size_t i = 0; i < ahead; ++i) {
            // Heights are left out of the comparison.
            EXPECT_NEAR(near.corners[i].x, full.corners[i].x, 0.05f) << "corner " << i;
            EXPECT_NEAR(near.corners[i].z, full.corners[i].z, 0.05f) << "corner " << i;
        }
        // A list cut by the limit does not reach the end, so it must not claim to be complete even
        // when the fresh path is.
        EXPECT_EQ(near.complete, full.corners.size() <= ahead && full.complete);
    }

    NavMesh mesh;
    NavCorridor corridor;
    NavPath reused;
    NavPath fresh;
    const glm::vec3 start{-12.0f, 0.0f, 1.0f};
    const glm::vec3 end{12.0f, 0.0f, 0.0f};
};

TEST_F(NavCorridorOneBuilding, ReuseAlongThePathMatchesAFreshSearch) {
    ASSERT_EQ(corridor.Request(mesh, start, end, reused), enPathStatus::COMPLETE);
    EXPECT_FALSE(corridor.LastRequestReused());
    // Walk along the path in steps an agent makes between two requests, asking again each time.
    glm::vec3 at = start;
    for (int step = 0; step < 12; ++step) {
        const glm::vec3 toCorner = reused.corners.front() - at;
        const float len = glm::length(toCorner);
        // Moves 0.5 units, or exactly onto the corner if it is nearer, which avoids overshooting
        // and dividing by a zero length. Twelve steps cover at most 6 of more than 24 units, so a
        // next corner remains to walk to.
        at += len > 0.5f ? toCorner * (0.5f / len) : toCorner;
        ASSERT_EQ(corridor.Request(mesh, at, end, reused), enPathStatus::COMPLETE) << "step " << step;
        EXPECT_TRUE(corridor.LastRequestReused()) << "step " << step;
        ASSERT_EQ(mesh.FindPath(at, end, fresh), enPathStatus::COMPLETE);
        ExpectSameCorners(reused, fresh);
    }
}

TEST_F(NavCorridorOneBuilding, SearchesAnewWhenAnEndJumpsOrTheMeshChanges) {
    struct Case {
        const char* what;
        glm::vec3 from, to;
        bool rebuild;
        bool reused;
    };
    // Moves are measured against the first request from start to end: shifting the target by 0.6
    // keeps the corridor, shifting it by 6 does not.
    const Case cases[] = {
        {"same request", start, end, false, true},
        {"target nudged", start, end + glm::vec3(0.0f, 0.0f, 0.6f), false, true},
        {"target jumped", start, end + glm::vec3(0.0f, 0.0f, 6.0f), false, false},
        {"start teleported", start + glm::vec3(0.0f, 0.0f, 12.0f), end, false, false},
        {"mesh rebuilt", start, end, true, false},
    };
    for (const Case& c : cases) {
        // Without the reset, a case would begin with the corridor left by the one before it.
        corridor.Reset();
        ASSERT_EQ(corridor.Request(mesh, start, end, reused), enPathStatus::COMPLETE);
        if (c.rebuild) {
            // Built from the same input, so the corners stay the same. The corridor's polygons
            // belong to the earlier build, and reusing them must be refused all the same.
            ASSERT_TRUE(mesh.Build(test::OneBuilding()).ok);
        }
        ASSERT_EQ(corridor.Request(mesh, c.from, c.to, reused), enPathStatus::COMPLETE) << c.what;
        EXPECT_EQ(corridor.LastRequestReused(), c.reused) << c.what;
        ASSERT_EQ(mesh.FindPath(c.from, c.to, fresh), enPathStatus::COMPLETE);
        ExpectSameCorners(reused, fresh);
    }
}

TEST_F(NavCorridorOneBuilding, ArrivalLeavesNoCornersAndACompletePath) {
    ASSERT_EQ(corridor.Request(mesh, end + glm::vec3(-0.3f, 0.0f, 0.0f), end, reused), enPathStatus::COMPLETE);
    // Start and end now coincide: no corner is left to walk to, yet the request still succeeds.
    ASSERT_EQ(corridor.Request(mesh, end, end, reused), enPathStatus::COMPLETE);
    EXPECT_TRUE(reused.corners.empty());
    EXPECT_TRUE(reused.complete);
}

TEST_F(NavCorridorOneBuilding, FailedRequestReportsAndKeepsNoCorridor) {
    // The path still has to come back empty, so a caller that ignores the status finds no corners
    // to follow.
    EXPECT_EQ(corridor.Request(mesh, {100.0f, 0.0f, 0.0f}, end, reused), enPathStatus::START_OFF_MESH);
    EXPECT_TRUE(reused.corners.empty());
    EXPECT_FALSE(corridor.HasCorridor());
    NavMesh empty;
    EXPECT_EQ(corridor.Request(empty, start, end, reused), enPathStatus::NO_MESH);
}

TEST_F(NavCorridorOneBuilding, ACorridorMadeAfterOthersWentStartsFresh) {
    // Corridors that are gone leave their buffers to new ones; nothing of their paths may show.
    for (int i = 0; i < 3; ++i) {
        // Destroyed at the end of each round, after one new search and one slightly moved request.
        NavCorridor gone;
        ASSERT_EQ(gone.Request(mesh, start, end, reused), enPathStatus::COMPLETE);
        ASSERT_EQ(gone.Request(mesh, start + glm::vec3(0.2f, 0.0f, 0.0f), end, reused), enPathStatus::COMPLETE);
    }
    // Runs the opposite way with both ends shifted by 3, so corners left over from the earlier
    // paths could not pass for the right ones.
    const glm::vec3 from = end + glm::vec3(0.0f, 0.0f, -3.0f);
    const glm::vec3 to = start + glm::vec3(0.0f, 0.0f, 3.0f);
    NavCorridor next;
    EXPECT_FALSE(next.HasCorridor());
    ASSERT_EQ(next.Request(mesh, from, to, reused), enPathStatus::COMPLETE);
    EXPECT_FALSE(next.LastRequestReused());
    ASSERT_EQ(mesh.FindPath(from, to, fresh), enPathStatus::COMPLETE);
    ExpectSameCorners(reused, fresh);
}

}  // namespace
}  // namespace eng

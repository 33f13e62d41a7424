/*
 * Drives the engine's polygon corridor and Detour's `dtPathCorridor` through identical calls and
 * requires their state to match bit for bit. `Start` searches one polygon path and loads it into
 * both, the tests then feed both the same moves, topology passes and end shifts, and `ExpectSame`
 * compares position, target, polygons and corners after each step. Both sides query the same mesh
 * with the same filter, so a difference points to the corridor code. A call made on one side
 * without its twin on the other would spoil the comparison from there on.
 */
#include "engine/nav/detail/PolyCorridor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <DetourPathCorridor.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/DetourMesh.h"
#include "tests/engine/nav/NavFixtures.h"

namespace eng {

using namespace nav_detail;

namespace {

// The corridor must hold exactly what Detour's own path corridor holds after the same calls:
// both walk the same routes side by side and are compared bit for bit after every step.
class PolyCorridorBesideDetour : public ::testing::Test {
protected:
    void SetUp() override {
        NavBuildInput input = test::OneBuilding();
        // A ramp east of the square, rising 3 over 12: its polygons are not flat.
        input.AddTriangle({20.0f, 0.0f, -10.0f}, {32.0f, 3.0f, -10.0f}, {32.0f, 3.0f, 10.0f});
        input.AddTriangle({20.0f, 0.0f, -10.0f}, {32.0f, 3.0f, 10.0f}, {20.0f, 0.0f, 10.0f});
        ASSERT_TRUE(mesh.Build(input).ok);
        // Both corridors get the same capacity, `ours` through its initializer below, so neither
        // runs out of room before the other. Detour's corridor allocates its polygon buffer in
        // `init`, so this has to come before the first `reset`.
        reference.init(DetourMesh::MAX_PATH_POLYS);
    }

    // A corridor from the search; `doubledBack` goes over its first two polygons twice, so the
    // first comes again further on.
    void Start(const glm::vec3& from, const glm::vec3& to, bool doubledBack = false) {
        DetourMesh& detour = mesh.Detour();
        DetourMesh::PolyPath path;
        ASSERT_TRUE(PathFound(detour.SearchPolys(from, to, path)));
        // Copied out of the mesh's buffer because the doubled-back case inserts into the list, and
        // both corridors must then load the same polygons.
        std::vector<dtPolyRef> polys(detour.PathPolys(), detour.PathPolys() + path.count);
        if (doubledBack) {
            ASSERT_GE(polys.size(), 2u);
            // A path A, B, C becomes A, B, A, B, C. The braces copy both references into a
            // temporary list before the vector shifts its elements, so the insert doesn't read
            // moved ones.
            polys.insert(polys.begin() + 2, {polys[0], polys[1]});
        }
        const int count = static_cast<int>(polys.size());
        ours.Reset(path.fromRef, &path.from.x);
        ours.SetCorridor(&path.to.x, polys.data(), count);
        // In Detour `reset` sets the position and shrinks the path to the start polygon, while
        // `setCorridor` replaces target and path and leaves the position alone. In the other order
        // the searched path would be lost.
        reference.reset(path.fromRef, &path.from.x);
        reference.setCorridor(&path.to.x, polys.data(), count);
    }

    void ExpectSame(const char* what) const {
        // Bytes are compared, not values: 0.0 and -0.0 count as different, and a NaN matches an
        // identical NaN, which a float comparison would refuse.
        EXPECT_EQ(std::memcmp(ours.Pos(), reference.getPos(), sizeof(float) * 3), 0) << what;
        EXPECT_EQ(std::memcmp(ours.Target(), reference.getTarget(), sizeof(float) * 3), 0) << what;
        // Fatal on a mismatch, because the count sets how many bytes the next comparison reads
        // from both paths.
        ASSERT_EQ(ours.PathCount(), reference.getPathCount()) << what;
        EXPECT_EQ(std::memcmp(ours.Path(), reference.getPath(), sizeof(dtPolyRef) * ours.PathCount()), 0) << what;

        constexpr int MAX = 8;
        float cornersA[MAX * 3], cornersB[MAX * 3];
        unsigned char flagsA[MAX], flagsB[MAX];
        dtPolyRef polysA[MAX], polysB[MAX];
        DetourMesh& detour = mesh.Detour();
        // At most 8 corners are asked of each side. The counts must agree before they size the
        // comparisons: 3 corners mean 9 floats of positions and 3 bytes of flags.
        const int a = ours.FindCorners(cornersA, flagsA, polysA, MAX, detour);
        const int b = reference.findCorners(cornersB, flagsB, polysB, MAX, detour.Query(), detour.Filter());
        ASSERT_EQ(a, b) << what;
        EXPECT_EQ(std::memcmp(cornersA, cornersB, sizeof(float) * 3 * a), 0) << what;
        EXPECT_EQ(std::memcmp(flagsA, flagsB, a), 0) << what;
    }

    // `mutable` lets the const `ExpectSame` reach the Detour objects and call the reference's
    // `findCorners`, which Detour doesn't declare const.
    mutable NavMesh mesh;
    PolyCorridor ours{DetourMesh::MAX_PATH_POLYS};
    mutable dtPathCorridor reference;
};

TEST_F(PolyCorridorBesideDetour, HoldsTheSameStateAlongEveryRoute) {
    struct Route {
        const char* what;
        glm::vec3 from, to;  // the walk goes straight from `from` toward `to`
        float step;          // distance per move: small ones stay in a polygon, big ones cross several
        glm::vec3 end;       // the corridor's end
        bool doubledBack = false;
    };
    const Route routes[] = {
        {"small steps on flat ground", {-15.0f, 0.0f, -15.0f}, {-15.0f, 0.0f, 15.0f}, 0.35f, {15.0f, 0.0f, 15.0f}},
        {"big steps crossing polygons", {-15.0f, 0.0f, -15.0f}, {15.0f, 0.0f, -15.0f}, 4.0f, {15.0f, 0.0f, 15.0f}},
        {"into the building's wall", {-12.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.6f, {12.0f, 0.0f, 0.0f}},
        {"up the ramp", {15.0f, 0.0f, 0.0f}, {31.0f, 3.0f, 0.0f}, 0.35f, {31.0f, 3.0f, 5.0f}},
        {"down the ramp and around", {31.0f, 3.0f, -5.0f}, {8.0f, 0.0f, -15.0f}, 0.5f, {-15.0f, 0.0f, 12.0f}},
        {"back and forth on one spot", {-10.0f, 0.0f, -12.0f}, {-10.0f, 0.0f, -12.0f}, 0.0f, {10.0f, 0.0f, 12.0f}},
        {"a corridor that comes back to its first polygon",
         {-15.0f, 0.0f, -15.0f},
         {-15.0f, 0.0f, -14.0f},
         0.1f,
         {15.0f, 0.0f, 15.0f},
         true},
    };
    DetourMesh& detour = mesh.Detour();
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        Start(route.from, route.end, route.doubledBack);
        ExpectSame("start");
        const glm::vec3 way = route.to - route.from;
        const float length = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
        for (int i = 1; i <= 40; ++i) {
            // The asked point is measured from the route's start, not from where the corridor got
            // to, so one held up by a wall is still asked to go further. With step 4 on the route
            // of length 30, move 3 gives t = 0.4, and from move 8 on t stays at 1. The route of
            // zero length would divide by zero, so its t is 0.
            const float t = length > 0.0f ? std::min(1.0f, route.step * static_cast<float>(i) / length) : 0.0f;
            const glm::vec3 at = route.from + way * t;
            ours.MovePosition(&at.x, *detour.Query(), *detour.Filter());
            reference.movePosition(&at.x, detour.Query(), detour.Filter());
            ExpectSame("move");
            // Runs at moves 7, 14, 21, 28 and 35. The polygons are copied first because the pass
            // may rewrite the path in place.
            if (i % 7 == 0) {
                // What the pass says of itself is what it did to the polygons.
                const std::vector<dtPolyRef> before(ours.Path(), ours.Path() + ours.PathCount());
                const bool changed = ours.OptimizePathTopology(detour);
                reference.optimizePathTopology(detour.Query(), detour.Filter());
                ExpectSame("topology");
                EXPECT_EQ(changed, before != std::vector<dtPolyRef>(ours.Path(), ours.Path() + ours.PathCount()));
            }
            if (i % 11 == 0) {
                // Moves 11, 22 and 33 shift the end by 0.5, 1 and 1.5 on both axes, each time from
                // the route's own end, so shifts don't add up. At move 22 an end of (15, 0, 15)
                // becomes (16, 0, 14).
                const glm::vec3 end = route.end + glm::vec3(0.5f, 0.0f, -0.5f) * static_cast<float>(i / 11);
                ours.MoveTargetPosition(&end.x, *detour.Query(), *detour.Filter());
                reference.moveTargetPosition(&end.x, detour.Query(), detour.Filter());
                ExpectSame("target");
            }
        }
    }
}

TEST_F(PolyCorridorBesideDetour, AMoveToAPointOffTheNumbersFailsAsDetourDoes) {
    Start({-15.0f, 0.0f, -15.0f}, {15.0f, 0.0f, 15.0f});
    DetourMesh& detour = mesh.Detour();
    // Only the height is NaN; x and z stay on the start point. No particular result is demanded,
    // just the same return value and the same state afterwards.
    const float off[3] = {-15.0f, std::numeric_limits<float>::quiet_NaN(), -15.0f};
    EXPECT_EQ(ours.MovePosition(off, *detour.Query(), *detour.Filter()),
              reference.movePosition(off, detour.Query(), detour.Filter()));
    ExpectSame("NaN height");
}

}  // namespace
}  // namespace eng

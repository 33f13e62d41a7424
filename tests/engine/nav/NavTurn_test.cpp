/*
 * Checks TurnToward, which turns a transform about the up axis toward a ground direction by a
 * given fraction. Table cases compare the heading afterwards and demand that a facing already
 * reached keeps its exact rotation. A tilted object must still be stood upright, and a sweep of
 * angles holds the result against glm's slerp component by component.
 */
#include "engine/nav/NavTurn.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/World.h"

namespace eng {
namespace {

const glm::vec3 UP{0.0f, 1.0f, 0.0f};

// The heading of the rotated +Z axis in radians: +Z gives 0, +X gives pi / 2, and the result runs
// from -pi to pi.
float Yaw(const glm::quat& q) {
    const glm::vec3 forward = q * glm::vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(forward.x, forward.z);
}

TEST(NavTurn, TurnsAboutUpByTheFractionAndLeavesAReachedFacingAsItIs) {
    // An offset of 0.0004 radians must count as reached and one of 0.02 must not, so the rows hold
    // the tolerance from both sides. The row with direction (-1, 5, 0) expects -pi / 2, since
    // height has no part in the heading.
    struct Case {
        const char* what;
        glm::quat start;
        glm::vec3 direction;
        float fraction;
        float yaw;       // expected afterwards, radians
        bool untouched;  // the rotation stays bit for bit
    } cases[] = {
        {"half way from +Z to +X", glm::quat(1, 0, 0, 0), {1, 0, 0}, 0.5f, 0.25f * glm::pi<float>(), false},
        {"at once", glm::quat(1, 0, 0, 0), {-1, 5, 0}, 1.0f, -0.5f * glm::pi<float>(), false},
        {"fractions above one are one", glm::quat(1, 0, 0, 0), {0, 0, -1}, 3.0f, glm::pi<float>(), false},
        {"already facing", glm::angleAxis(0.3f, UP), {std::sin(0.3f), 0, std::cos(0.3f)}, 0.5f, 0.3f, true},
        {"facing within a hair", glm::angleAxis(0.3f, UP), {std::sin(0.3004f), 0, std::cos(0.3004f)}, 0.5f, 0.3f, true},
        {"a small turn still turns",
         glm::angleAxis(0.3f, UP),
         {std::sin(0.32f), 0, std::cos(0.32f)},
         1.0f,
         0.32f,
         false},
        {"facing away turns round",
         glm::angleAxis(0.3f, UP),
         {-std::sin(0.3f), 0, -std::cos(0.3f)},
         1.0f,
         0.3f - glm::pi<float>(),
         false},
        {"no ground part", glm::angleAxis(0.3f, UP), {0, -2, 0}, 1.0f, 0.3f, true},
    };
    World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& t = world.CreateObject("walker")->transform;
        t.SetRotation(c.start);
        // Read back from the transform rather than taken from the case, so the comparison is with
        // the rotation as stored.
        const glm::quat before = t.Rotation();
        TurnToward(t, c.direction, c.fraction);
        // The remainder takes out whole turns: headings of pi and -pi differ by 2 pi but are the
        // same facing, and give 0 here.
        EXPECT_NEAR(std::remainder(Yaw(t.Rotation()) - c.yaw, 2.0f * glm::pi<float>()), 0.0f, 1e-4f);
        if (c.untouched) {
            EXPECT_EQ(t.Rotation(), before);
        }
    }
}

TEST(NavTurn, ATiltedObjectIsStoodUpRightEvenWhenItLooksTheWay) {
    World world;
    Transform& t = world.CreateObject("walker")->transform;
    // A turn about Z leaves +Z where it is, so the heading alone looks finished. The up axis
    // starts with y = cos(0.2), about 0.98, and fails the check below unless the tilt is removed.
    t.SetRotation(glm::angleAxis(0.2f, glm::vec3(0, 0, 1)));  // leaning sideways, looking along +Z
    TurnToward(t, {0, 0, 1}, 1.0f);
    const glm::vec3 up = t.Rotation() * UP;
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

TEST(NavTurn, AWalkersTurnIsTheSphericalBlendUpToItsLastBits) {
    // Walkers turn about +Y by their own blend; it must give glm's slerp, the short way round,
    // for turns small (the straight blend's edge) and large, either way, at a frame's fraction.
    World world;
    Transform& t = world.CreateObject("walker")->transform;
    // Sums such as 3.1 + 0.05 and -2.5 - 0.7 pass beyond pi or -pi, so the headings wrap. No turn
    // reaches half a circle, which keeps the short way round unambiguous.
    for (const float from : {0.0f, 0.3f, -2.5f, 3.1f}) {
        for (const float by : {0.002f, 0.05f, -0.7f, 1.6f, 3.0f, -3.1f}) {
            for (const float fraction : {1.0f / 6.0f, 0.5f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << from << " by " << by << " at " << fraction);
                const glm::quat start = glm::angleAxis(from, UP);
                const glm::vec3 way{std::sin(from + by), 0.0f, std::cos(from + by)};
                t.SetRotation(start);
                TurnToward(t, way, fraction);
                const glm::quat expected = glm::slerp(start, Transform::FacingGround(way.x, way.z), fraction);
                const glm::quat got = t.Rotation();
                // Compared by component, so the sign must match too: a negated quaternion is the
                // same rotation but would fail here.
                EXPECT_NEAR(got.w, expected.w, 1e-6f);
                EXPECT_NEAR(got.y, expected.y, 1e-6f);
                // Exactly zero, because a turn about +Y from an upright start has no business
                // leaving even rounding error in the other axes.
                EXPECT_EQ(got.x, 0.0f);
                EXPECT_EQ(got.z, 0.0f);
            }
        }
    }
}

}  // namespace
}  // namespace eng

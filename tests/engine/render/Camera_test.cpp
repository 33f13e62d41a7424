/*
 * Checks the camera's conversions between world, camera, viewport, screen and clip space against
 * known points, against their own inverses and against the view-projection matrix. Some tests
 * share one tilted camera of 540 by 960 pixels, run in perspective and in orthographic form. The
 * others start from a default-built camera, and their expected centre of (270, 480) relies on the
 * default size being the same. Each test builds its own cameras, so no state passes from one to
 * the next.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

// The position is set before LookAt, since the direction to the origin is measured from it.
Camera PortraitCamera(bool orthographic) {
    Camera c;
    c.pixelWidth = 540;
    c.pixelHeight = 960;
    c.orthographic = orthographic;
    c.orthographicSize = 6;
    c.position = {3, 10, -8};
    c.LookAt({0, 0, 0});
    return c;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Camera, PointAheadMapsToScreenCentreAtItsDepth) {
    for (bool ortho : {false, true}) {
        const Camera c = PortraitCamera(ortho);
        // Seven units along the view axis give half of each side, 270 and 480, and a z of 7: the
        // distance along Forward, not a depth scaled to 0..1.
        const glm::vec3 s = c.WorldToScreenPoint(c.position + c.Forward() * 7.0f);
        ExpectNear(s, {270, 480, 7}, 1e-3f);
    }
}

TEST(Camera, AxesFollowScreenRightAndUpWithBottomLeftOrigin) {
    Camera c;  // at the origin looking along +z
    const glm::vec3 right = c.WorldToScreenPoint({1, 0, 5}), up = c.WorldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, 270);
    EXPECT_NEAR(right.y, 480, 1e-3f);
    EXPECT_GT(up.y, 480);
    EXPECT_NEAR(up.x, 270, 1e-3f);
}

TEST(Camera, PointBehindHasNegativeDepthAndMirroredPosition) {
    Camera c;
    // The perspective divide by a depth of -5 flips both signs: 2 becomes -0.4 and 1 becomes -0.2,
    // before the field of view scales them.
    const glm::vec3 behind = c.WorldToScreenPoint({2, 1, -5});
    EXPECT_LT(behind.z, 0);
    // Behind and to the right projects to the left half, behind and above to the lower half.
    EXPECT_LT(behind.x, 270);
    EXPECT_LT(behind.y, 480);
}

TEST(Camera, ViewportRoundTripPerspectiveAndOrthographic) {
    // The last case lies outside the view, so the conversions must not clamp to 0..1. The third
    // number is a depth in world units.
    const glm::vec3 cases[] = {{0.5f, 0.5f, 4}, {0, 0, 1}, {1, 1, 30}, {0.2f, 0.9f, 12}, {1.3f, -0.2f, 3}};
    for (bool ortho : {false, true}) {
        const Camera c = PortraitCamera(ortho);
        for (const glm::vec3& v : cases) {
            SCOPED_TRACE(testing::Message() << "ortho " << ortho << " viewport " << v.x << "," << v.y << "," << v.z);
            ExpectNear(c.WorldToViewportPoint(c.ViewportToWorldPoint(v)), v, 1e-3f);
            const glm::vec3 screen = c.ViewportToScreenPoint(v);
            ExpectNear(c.WorldToScreenPoint(c.ScreenToWorldPoint(screen)), screen, 0.05f);
        }
    }
}

// The screen point is worked out without the projection matrix: it must land where the matrix
// the drawing uses puts the point, in front of the camera and behind it, and follow a field of
// view changed between points.
TEST(Camera, ScreenPointAgreesWithTheDrawnProjection) {
    const glm::vec3 cases[] = {{0, 0, 0}, {1.5f, 0, 2}, {-20, 3, 40}, {3, 10, -30}, {8, -2, -8}};
    // 60 comes back after 35 and 90, so a value kept from an earlier field of view would show.
    for (const auto& [ortho, fov] : {std::pair{false, 60.0f}, std::pair{false, 35.0f}, std::pair{false, 90.0f},
                                     std::pair{false, 60.0f}, std::pair{true, 60.0f}}) {
        Camera c = PortraitCamera(ortho);
        c.fieldOfView = fov;
        for (const glm::vec3& world : cases) {
            SCOPED_TRACE(testing::Message() << "ortho " << ortho << " fov " << fov << " world " << world.x << ","
                                            << world.y << "," << world.z);
            const glm::vec4 clip = c.ViewProjection() * glm::vec4(world, 1.0f);
            // The sign of clip.w is kept, so a point behind the camera stays mirrored, as (3, 10,
            // -30) is here.
            const float w = ortho ? 1.0f : clip.w;
            const glm::vec3 s = c.WorldToScreenPoint(world);
            EXPECT_NEAR(s.x, (clip.x / w * 0.5f + 0.5f) * 540.0f, 0.01f);
            EXPECT_NEAR(s.y, (clip.y / w * 0.5f + 0.5f) * 960.0f, 0.01f);
            EXPECT_NEAR(s.z, glm::dot(world - c.position, c.Forward()), 1e-4f);
            // No tolerance: going through camera space by hand must give exactly the same floats
            // as the direct call.
            ExpectNear(c.CameraToScreenPoint(c.InverseTransformPoint(world)), s, 0.0f);
        }
    }
}

TEST(Camera, ScreenRayPassesThroughTheWorldPointUnderThePixel) {
    for (bool ortho : {false, true}) {
        const Camera c = PortraitCamera(ortho);
        const glm::vec3 target{1.5f, 0, 2};
        const glm::vec3 s = c.WorldToScreenPoint(target);
        const Ray ray = c.ScreenPointToRay({s.x, s.y});
        // Distance from the target to the ray line.
        const glm::vec3 toTarget = target - ray.origin;
        // The dot product is the distance along the ray only for a direction of unit length, so a
        // direction of another length fails here too.
        const glm::vec3 closest = ray.At(glm::dot(toTarget, ray.direction));
        EXPECT_NEAR(glm::length(closest - target), 0, 1e-3f);
        EXPECT_GT(glm::dot(toTarget, ray.direction), 0);
    }
}

TEST(Camera, InverseTransformPointGivesCameraAxes) {
    Camera c;
    c.position = {0, 5, 0};
    c.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // turned to face +x
    // The point is (4, 0, 0) from the camera, which now faces +x, so all of it turns into depth.
    ExpectNear(c.InverseTransformPoint({4, 5, 0}), {0, 0, 4}, 1e-5f);
    ExpectNear(c.InverseTransformPoint({0, 5, -3}), {3, 0, 0}, 1e-5f);  // -z is now to the right
    ExpectNear(c.InverseTransformPoint({0, 7, 0}), {0, 2, 0}, 1e-5f);
}

TEST(Camera, LookAtStraightDownKeepsAValidBasis) {
    Camera c;
    c.position = {0, 20, 0};
    // The view direction is parallel to the world's y axis here, where a cross product of the two
    // vanishes and gives no right vector.
    c.LookAt({0, 0, 0});
    ExpectNear(c.Forward(), {0, -1, 0}, 1e-5f);
    EXPECT_NEAR(glm::dot(c.Right(), c.Up()), 0, 1e-5f);
    ExpectNear(c.WorldToScreenPoint({0, 0, 0}), {270, 480, 20}, 1e-3f);
}

}  // namespace
}  // namespace eng

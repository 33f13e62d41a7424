#pragma once
// A camera as plain math, usable headless: where it is, where it looks, and the conversions between
// world points, screen pixels and viewport fractions.
//
// World axes: x right, y up, z forward (left-handed), the same axes the scene's transforms use; a camera
// with no rotation looks along +z. Screen pixels have the origin at the bottom-left corner; viewport
// points run 0..1 over the view. In both, z is the depth in front of the camera in world units: negative
// behind it, where x and y come out mirrored through the centre, as a projection does.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 At(float t) const { return origin + direction * t; }
};

class Camera {
public:
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int pixelWidth = 540;  // size of the view in pixels
    int pixelHeight = 960;

    float Aspect() const;
    glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return rotation * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }
    // Turns the camera so it looks at `target` with `up` kept as close to up as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    glm::mat4 View() const;        // world → camera axes (x right, y up, z forward)
    glm::mat4 Projection() const;  // camera axes → clip space (GL depth range -1..1)
    glm::mat4 ViewProjection() const { return Projection() * View(); }

    // A world point in the camera's own axes (x right, y up, z forward).
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The same for a point already in the camera's own axes (what InverseTransformPoint gives).
    glm::vec3 CameraToViewportPoint(const glm::vec3& local) const;
    glm::vec3 CameraToScreenPoint(const glm::vec3& local) const {
        return ViewportToScreenPoint(CameraToViewportPoint(local));
    }
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // Inverse of the above for points in front: z is the depth in world units.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through a pixel (or viewport point), e.g. for picking the ground.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
};

}  // namespace eng

#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

namespace {
// Keeps the perspective divide finite for points exactly in the camera plane.
float SafeW(float w) {
    return std::fabs(w) < 1e-6f ? (w < 0 ? -1e-6f : 1e-6f) : w;
}

// The tangent of half a field of view of DEGREES, as the projection matrix takes it. A camera's
// field of view seldom changes while the HUD projects several points a frame through it, so the
// last one is remembered.
float TanHalfAngle(float degrees) {
    thread_local float lastDegrees = 60.0f;
    thread_local float lastTan = std::tan(glm::radians(60.0f) / 2.0f);
    if (std::memcmp(&degrees, &lastDegrees, sizeof degrees) != 0) {
        lastDegrees = degrees;
        lastTan = std::tan(glm::radians(degrees) / 2.0f);
    }
    return lastTan;
}
}  // namespace

float Camera::Aspect() const {
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
}

void Camera::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - position;
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 u = std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
    // Left-handed basis: right = up × forward.
    const glm::vec3 r = glm::normalize(glm::cross(u, f));
    u = glm::cross(f, r);
    rotation = glm::quat_cast(glm::mat3(r, u, f));
}

glm::mat4 Camera::View() const {
    // Inverse of the camera's rigid transform: rotate back, then move back.
    const glm::mat3 inv = glm::mat3_cast(glm::conjugate(rotation));
    glm::mat4 view(inv);
    view[3] = glm::vec4(-(inv * position), 1.0f);
    return view;
}

glm::mat4 Camera::Projection() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::InverseTransformPoint(const glm::vec3& world) const {
    return glm::conjugate(rotation) * (world - position);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return CameraToViewportPoint(InverseTransformPoint(world));
}

glm::vec3 Camera::CameraToViewportPoint(const glm::vec3& local) const {
    if (orthographic) {
        const glm::vec4 clip = Projection() * glm::vec4(local, 1.0f);
        return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f, local.z};
    }
    // The perspective projection's only entries that reach x, y and w, without the matrix: the
    // same products (a point that projects to exactly zero may differ in the zero's sign).
    const float tanHalf = TanHalfAngle(fieldOfView);
    const float w = SafeW(local.z);
    const float clipX = local.x * (1.0f / (Aspect() * tanHalf)), clipY = local.y * (1.0f / tanHalf);
    return {clipX / w * 0.5f + 0.5f, clipY / w * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    return {pixelWidth > 0 ? s.x / static_cast<float>(pixelWidth) : 0.0f,
            pixelHeight > 0 ? s.y / static_cast<float>(pixelHeight) : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const float ndcX = v.x * 2.0f - 1.0f, ndcY = v.y * 2.0f - 1.0f;
    glm::vec3 local;
    if (orthographic) {
        local = {ndcX * orthographicSize * Aspect(), ndcY * orthographicSize, v.z};
    } else {
        const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {ndcX * halfH * Aspect() * v.z, ndcY * halfH * v.z, v.z};
    }
    return position + rotation * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const glm::vec2& v) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClip});
    Ray ray;
    ray.origin = nearPoint;
    ray.direction = orthographic ? Forward() : glm::normalize(nearPoint - position);
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
    const glm::vec3 v = ScreenToViewportPoint({s.x, s.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace eng

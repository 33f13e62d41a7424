/*
 * Tests the numbers of a body description, each check returning a default Status for success or a
 * failure whose message Refuse puts together from the caller's label and the problem. The checks
 * keep no state and do not depend on one another, so their order matters only to which failure is
 * reported first.
 */
#include "engine/physics/detail/Validate.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace eng::physics_detail {

namespace {

std::string Text(const glm::vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}

Status Refuse(std::string_view what, const std::string& problem) {
    std::string line(what);
    line.append(": ").append(problem).append("; body not added");
    return Fail(std::move(line));
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Status CheckLayer(int layer, std::string_view what) {
    if (layer >= 0 && layer < MAX_PHYSICS_LAYERS) return {};
    char problem[64];
    std::snprintf(problem, sizeof problem, "layer %d is outside 0..31", layer);
    return Refuse(what, problem);
}

Status CheckFinite(const glm::vec3& v, std::string_view what) {
    if (Finite(v)) return {};
    return Refuse(what, Text(v).append(" is not finite"));
}

Status CheckPositive(const glm::vec3& v, std::string_view what) {
    // NaN fails the comparisons by itself; Finite is what turns away +infinity.
    if (Finite(v) && v.x > 0.0f && v.y > 0.0f && v.z > 0.0f) return {};
    return Refuse(what, Text(v).append(" must be finite and greater than 0"));
}

Status CheckRotation(const glm::quat& q, std::string_view what) {
    // One NaN or infinite component makes the length non-finite, so this single test covers all
    // four. Unit length is not required.
    const float length = glm::length(q);
    if (std::isfinite(length) && length > 1e-6f) return {};
    return Refuse(what, "rotation is not a usable quaternion");
}

}  // namespace eng::physics_detail

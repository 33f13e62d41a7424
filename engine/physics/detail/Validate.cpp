#include "engine/physics/detail/Validate.h"

#include <cmath>
#include <string>

#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Log.h"

namespace eng::physics_detail {

namespace {

std::string Text(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

bool Refuse(std::string_view what, const std::string& problem) {
    Log::Error("physics", std::string(what) + ": " + problem + "; body not added");
    return false;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool CheckLayer(int layer, std::string_view what) {
    if (layer >= 0 && layer < MAX_PHYSICS_LAYERS) return true;
    return Refuse(what, "layer " + std::to_string(layer) + " is outside 0..31");
}

bool CheckFinite(const glm::vec3& v, std::string_view what) {
    return Finite(v) || Refuse(what, Text(v) + " is not finite");
}

bool CheckPositive(const glm::vec3& v, std::string_view what) {
    if (Finite(v) && v.x > 0.0f && v.y > 0.0f && v.z > 0.0f) return true;
    return Refuse(what, Text(v) + " must be finite and greater than 0");
}

bool CheckRotation(const glm::quat& q, std::string_view what) {
    const float length = glm::length(q);
    if (std::isfinite(length) && length > 1e-6f) return true;
    return Refuse(what, "rotation is not a usable quaternion");
}

}  // namespace eng::physics_detail

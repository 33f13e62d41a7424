#pragma once
// Checks of body descriptions; each failure says what is wrong and where, ending in "body not
// added", and the component that asked for the body logs it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/platform/Result.h"

namespace eng::physics_detail {

Status CheckLayer(int layer, std::string_view what);
Status CheckFinite(const glm::vec3& v, std::string_view what);
Status CheckPositive(const glm::vec3& v, std::string_view what);
Status CheckRotation(const glm::quat& q, std::string_view what);
// The first of the checks that failed, or success when none did.
template <class... Checks>
Status FirstFailure(const Checks&... checks) {
    Status failed;
    ((failed.Ok() && !checks.Ok() ? void(failed = checks) : void()), ...);
    return failed;
}

// The body a component asked for, or none with the reason logged.
template <class Id>
Id BodyOrLogged(const Result<Id>& added) {
    if (added) return *added;
    Log::Error("physics", added.ErrorMessage());
    return {};
}

}  // namespace eng::physics_detail

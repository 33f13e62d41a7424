#pragma once
// Checks of body descriptions; each failure logs what is wrong and where.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace eng::physics_detail {

bool CheckLayer(int layer, std::string_view what);
bool CheckFinite(const glm::vec3& v, std::string_view what);
bool CheckPositive(const glm::vec3& v, std::string_view what);
bool CheckRotation(const glm::quat& q, std::string_view what);

}  // namespace eng::physics_detail

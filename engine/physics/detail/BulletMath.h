#pragma once
// Conversions between the engine's glm types and Bullet's. Private to engine/physics.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btTransform MakeTransform(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

}  // namespace eng::physics_detail

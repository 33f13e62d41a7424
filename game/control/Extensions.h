#pragma once
// Stateless geometry helpers shared by the crowd and the shop: the distance every proximity test
// of the crowd uses, its ground-plane variant for formations, and find-or-attach of a component.
// The transform argument that most of them take is unused; it keeps the call form of a helper
// "on" a transform.
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/FloatLanes.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class PhysicsWorld;
}

namespace game {

class Extensions {
public:
    // Euclidean distance over all three axes, in 32-bit floats: sqrt((dx² + dy²) + dz²).
    static float GetDistance(const eng::Transform* /*_tr*/, const glm::vec3& PosA, const glm::vec3& PosB) {
        const float dx = PosA.x - PosB.x;
        const float dy = PosA.y - PosB.y;
        const float dz = PosA.z - PosB.z;
        return std::sqrt((dx * dx + dy * dy) + dz * dz);
    }

    // Distance in the ground plane: heights never count.
    static float NetDistance(const eng::Transform* /*_pos*/, const glm::vec3& _pos1, const glm::vec3& _pos2) {
        return GroundDistance(_pos1.x, _pos1.z, _pos2.x, _pos2.z);
    }
    // NetDistance from the ground coordinates, over any number type (eng::FloatLanes: four at
    // once). GetDistance with both heights 0: the zero term adds nothing.
    template <class V>
    static V GroundDistance(V ax, V az, V bx, V bz) {
        const V dx = ax - bx, dz = az - bz;
        return eng::Sqrt(dx * dx + dz * dz);
    }

    // The object's live component of type T, attached first if it has none.
    template <class T>
    static T* GetOrAddComponent(eng::Transform& _transform) {
        eng::SceneObject& object = _transform.Object();
        if (!object.GetComponent<T>()) object.AddComponent<T>();
        return object.GetComponent<T>();
    }

    // Whether ground lies below a collider: a ray from its centre straight down, as long as its
    // vertical half-size plus 0.1, hits anything on the default ray-cast layers.
    static bool IsGrounded(const eng::PhysicsWorld& physics, const glm::vec3& colliderCentre, float halfHeight);

    // Direction of the step from point0 to point1, degrees in [-180, 180].
    static float GetAngle(const eng::Transform* /*_tr*/, const glm::vec2& point0, const glm::vec2& point1) {
        return std::atan2(point1.y - point0.y, point1.x - point0.x) * 57.29578f;
    }

    // Linear remap without clamping; an empty input range yields an infinite or NaN result.
    static float MapValue(const eng::Transform* /*_tr*/, float mainValue, float inValueMin, float inValueMax,
                          float outValueMin, float outValueMax) {
        return (mainValue - inValueMin) * (outValueMax - outValueMin) / (inValueMax - inValueMin) + outValueMin;
    }

    // The z Euler angle (degrees, 0..360) of the shortest rotation turning +y into to − from.
    static float CalculateAngle(const eng::Transform* _tr, const glm::vec3& from, const glm::vec3& to);
};

}  // namespace game

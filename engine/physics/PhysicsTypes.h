#pragma once
#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

// A set of physics layers, one bit per layer index (0..31).
using LayerMask = uint32_t;
inline constexpr int MAX_PHYSICS_LAYERS = 32;
inline constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;
inline constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

// Id of a body in a PhysicsWorld. The generation moves on when the body is removed, so a stale
// id is recognised (calls on it do nothing) instead of reaching a reused slot. A default id is empty.
template <class Tag>
struct PhysicsId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live body

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const PhysicsId&, const PhysicsId&) = default;
};
using ColliderId = PhysicsId<struct ColliderTag>;
using CharacterId = PhysicsId<struct CharacterTag>;
using CarId = PhysicsId<struct CarTag>;
using ProximityId = PhysicsId<struct ProximityTag>;

enum class enBodyKind : uint8_t { COLLIDER, CHARACTER, CAR, PROXIMITY };

// A static oriented box: a building, a roof, a ground slab.
struct BoxColliderDesc {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};  // world units, each > 0
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int layer = 0;
    uint64_t userId = 0;  // handed back in ray hits; the caller's way back to its object
};

// A capsule that walks: moved by displacements, blocked by what its mask collides with.
struct CharacterDesc {
    glm::vec3 position{0.0f};  // centre of the capsule
    float radius = 0.5f;
    float height = 2.0f;              // total, caps included; at least 2 × radius
    float stepOffset = 0.3f;          // tallest ledge it climbs by walking into it
    float slopeLimitDegrees = 45.0f;  // steeper ground does not hold it up
    float skinWidth = 0.02f;          // gap kept to what it touches, so sweeps never start in contact
    int layer = 0;
    LayerMask collideMask = ALL_LAYERS;  // layers that block it
    uint64_t userId = 0;
};

// A kinematic oriented box moved by its owner each fixed step. It reports new contacts with
// proximity bodies and characters on layers in contactMask; nothing else stops or touches it.
struct CarDesc {
    glm::vec3 position{0.0f};  // centre of the box
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{1.0f, 0.75f, 2.0f};
    int layer = 0;
    LayerMask contactMask = 0;
    uint64_t userId = 0;
};

// A person as the cars see it: a sphere kept in a uniform grid, not a Bullet object.
struct ProximityDesc {
    glm::vec3 center{0.0f};
    float radius = 0.3f;
    int layer = 0;
    uint64_t userId = 0;
};

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, facing the ray's origin
    float distance = 0.0f;               // from the origin along the ray
    uint64_t userId = 0;
    int layer = 0;
    enBodyKind kind = enBodyKind::COLLIDER;
};

// One new touch between a car and another body. Points are world positions on the car's surface.
struct CarContact {
    static constexpr int MAX_POINTS = 4;

    CarId car;
    uint64_t carUserId = 0;
    enBodyKind otherKind = enBodyKind::PROXIMITY;
    uint64_t otherUserId = 0;
    int otherLayer = 0;
    std::array<glm::vec3, MAX_POINTS> points{};
    int pointCount = 0;  // at least 1
};

}  // namespace eng

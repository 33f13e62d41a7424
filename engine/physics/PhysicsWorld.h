#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Result.h"

namespace eng {

namespace physics_detail {
struct WorldState;
}

// The collision world of a scene: static colliders of the city, ray casts, walking capsules
// (character controllers), cars as kinematic boxes, and people as light proximity spheres that
// only cars look for. Nothing here is simulated: bodies go where their owners put them, and
// Step() finds the cars' new contacts.
//
// Calls with an empty or stale id do nothing (getters return a neutral value). Bad descriptions
// are refused with a logged error and an empty id. Main thread only.
class PhysicsWorld {
public:
    using CarContactCallback = std::function<void(const CarContact&)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    LayerTable& Layers() { return layers_; }
    const LayerTable& Layers() const { return layers_; }

    // --- static colliders
    // The add calls fail with what is wrong with the description, ending in "body not added".
    Result<ColliderId> AddBox(const BoxColliderDesc& desc);
    // An endless ground plane whose top is at HEIGHT, facing up.
    Result<ColliderId> AddGroundPlane(float height, int layer, uint64_t userId);
    void RemoveCollider(ColliderId id);

    // --- ray casts: the nearest hit within MAXDISTANCE on a layer of MASK; cars and characters
    // are hit too, proximity bodies never. A zero direction or distance hits nothing.
    std::optional<RayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  LayerMask mask) const;
    std::optional<RayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const {
        return RayCast(origin, direction, maxDistance, ALL_LAYERS);
    }

    // --- character controllers
    Result<CharacterId> AddCharacter(const CharacterDesc& desc);
    void RemoveCharacter(CharacterId id);
    // Moves by DISPLACEMENT (world units), sliding along what blocks it, climbing ledges up to the
    // step offset and keeping to the ground when walking down them. Gravity is the caller's.
    void MoveCharacter(CharacterId id, const glm::vec3& displacement);
    // Whether the last move ended standing on walkable ground.
    bool IsCharacterGrounded(CharacterId id) const;
    glm::vec3 CharacterPosition(CharacterId id) const;
    // Teleports the capsule centre; the next move starts from there, ungrounded.
    void SetCharacterPosition(CharacterId id, const glm::vec3& position);

    // --- cars
    Result<CarId> AddCar(const CarDesc& desc, CarContactCallback onContact);
    void RemoveCar(CarId id);
    void SetCarPose(CarId id, const glm::vec3& position, const glm::quat& rotation);
    void SetCarContactMask(CarId id, LayerMask mask);

    // --- proximity bodies (people)
    Result<ProximityId> AddProximityBody(const ProximityDesc& desc);
    void RemoveProximityBody(ProximityId id);
    void SetProximityCenter(ProximityId id, const glm::vec3& center);
    // The centres by body slot (an id's index), for an owner that moves thousands of bodies at
    // every step without a call each: writing a live body's entry moves it, and the entry of a
    // free slot is never read (the next body there is placed anew). Valid until the next
    // AddProximityBody.
    std::span<glm::vec3> ProximityCenters();

    bool IsAlive(ColliderId id) const;
    bool IsAlive(CharacterId id) const;
    bool IsAlive(CarId id) const;
    bool IsAlive(ProximityId id) const;

    // Finds every car's contacts at the current poses and calls each car's callback once for
    // each body it touches now and did not touch at the previous step, in car order. Callbacks
    // may add and remove bodies; a body removed by an earlier callback of the same step is not
    // reported to later ones. Allocation-free after the first steps.
    void Step();

private:
    LayerTable layers_;
    std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace eng

// Cars: kinematic boxes placed by their owners.
#include <cmath>
#include <cstring>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Validate.h"
#include "engine/physics/detail/WorldState.h"

namespace eng {

using namespace physics_detail;

namespace physics_detail {

Car::Car(const CarDesc& desc)
    : shape(ToBt(desc.halfExtents)),
      info{enBodyKind::CAR, desc.userId, desc.layer},
      position(desc.position),
      rotation(glm::normalize(desc.rotation)),
      halfExtents(desc.halfExtents),
      contactMask(desc.contactMask) {
    object.setCollisionShape(&shape);
    object.setWorldTransform(MakeTransform(position, rotation));
}

}  // namespace physics_detail

Result<CarId> PhysicsWorld::AddCar(const CarDesc& desc, CarContactCallback onContact) {
    if (Status bad =
            FirstFailure(CheckLayer(desc.layer, "car"), CheckFinite(desc.position, "car position"),
                         CheckPositive(desc.halfExtents, "car half extents"), CheckRotation(desc.rotation, "car"));
        !bad)
        return Fail(bad.ErrorMessage());
    auto car = std::make_unique<Car>(desc);
    car->onContact = std::move(onContact);
    car->touching.reserve(16);
    state_->Link(car->object, car->info, desc.layer);
    return state_->cars.Add(std::move(car));
}

void PhysicsWorld::RemoveCar(CarId id) {
    auto* slot = state_->cars.Get(id);
    if (!slot) return;
    state_->Unlink((*slot)->object);
    // A car removed from inside its own contact callback must outlive that call.
    if (state_->dispatching) state_->retiredCars.push_back(std::move(*slot));
    state_->cars.Remove(id);
}

void PhysicsWorld::SetCarPose(CarId id, const glm::vec3& position, const glm::quat& rotation) {
    auto* slot = state_->cars.Get(id);
    if (!slot || !std::isfinite(position.x + position.y + position.z)) return;
    Car& car = **slot;
    // A car mostly drives on unturned: the turn given last time, bit for bit, leaves the unit
    // rotation and the box's axes as they are, so only its place is set.
    if (car.rotationGivenKnown && std::memcmp(&rotation, &car.rotationGiven, sizeof rotation) == 0) {
        car.position = position;
        car.object.setWorldTransform(btTransform(car.object.getWorldTransform().getBasis(), ToBt(position)));
    } else {
        const float length = glm::length(rotation);
        if (!std::isfinite(length) || length < 1e-6f) return;
        car.rotationGiven = rotation;
        car.rotationGivenKnown = true;
        car.position = position;
        car.rotation = rotation / length;
        car.object.setWorldTransform(MakeTransform(car.position, car.rotation));
    }
    state_->world.updateSingleAabb(&car.object);
}

void PhysicsWorld::SetCarContactMask(CarId id, LayerMask mask) {
    if (auto* slot = state_->cars.Get(id)) (*slot)->contactMask = mask;
}

}  // namespace eng

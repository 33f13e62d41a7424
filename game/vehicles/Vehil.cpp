/*
 * Drives a car along a network of waypoints while the match runs and removes whoever it hits. A
 * frame checks for arrival first, picks the next waypoint if needed and then moves one step, so
 * the frame of arrival already heads for the new target. currentWayPoint and lastPoint carry the
 * route from frame to frame, while facing_ and drivenTo_ decide when the body model has to turn.
 * OnStart must have found the manager, since both driving and hits return early without it.
 */
#include "game/vehicles/Vehil.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/vehicles/VehilWayPoint.h"

namespace game {

void Vehil::OnStart() {
    manager = GetWorld().FindFirstOfType<NPCManager>();
    audioSource = GetComponent<eng::AudioSource>();
    // The listeners hold the car weakly: after a reload they find it gone and do nothing.
    eng::Ref<Vehil> self(this);
    auto silence = [self] {
        if (self && self->audioSource) self->audioSource->SetEnabled(false);
    };
    GameManager* match = GameManager::Instance();
    match->playerDie().AddListener(silence);
    match->playerWin().AddListener(silence);
    match->timeOut().AddListener(silence);
}

void Vehil::OnFrame() {
    if (GameStatManager::Instance()->curGameState != enGameState::GAME || !currentWayPoint || !manager) return;
    const glm::vec3 here = GetTransform().Position();
    const glm::vec3 point = currentWayPoint->transform.Position();
    // Height is left out, so a waypoint above or below the car still counts as reached.
    if (glm::distance(glm::vec3(here.x, 0.0f, here.z), glm::vec3(point.x, 0.0f, point.z)) <= ARRIVAL_RADIUS)
        ChooseNextWayPoint();
    // carsSpeed is distance per second: at 6 and a frame of 0.02 s the step is 0.12.
    Drive(manager->carsSpeed * eng::Time::DeltaTime());
}

void Vehil::ChooseNextWayPoint() {
    tempPoints.clear();
    if (const VehilWayPoint* waypoint = currentWayPoint->GetComponent<VehilWayPoint>())
        for (const eng::Ref<VehilWayPoint>& next : waypoint->nexPoints)
            if (next) tempPoints.emplace_back(&next->Object());
    // Never straight back where it came from, while there is another way.
    const auto back = std::find(tempPoints.begin(), tempPoints.end(), lastPoint);
    if (back != tempPoints.end()) tempPoints.erase(back);

    // Kept aside because currentWayPoint is overwritten before lastPoint takes its old value.
    eng::Ref<eng::SceneObject> arrivedAt = currentWayPoint;
    if (tempPoints.empty()) {
        // A dead end: turn back the way it came; with no way back it stays put.
        if (!deadEndReported_) {
            eng::Log::Warning("vehicles", "car '" + Object().Name() + "' reached dead end '" + arrivedAt->Name() +
                                              (lastPoint ? "', turning back" : "', stopping"));
            deadEndReported_ = true;
        }
        // currentWayPoint stays as it is, so later frames can come back here; the flag keeps the
        // warning to one.
        if (!lastPoint) return;
        currentWayPoint = lastPoint;
        lastPoint = arrivedAt;
        return;
    }
    lastPoint = arrivedAt;
    currentWayPoint = tempPoints[static_cast<std::size_t>(eng::Random::Range(0, int(tempPoints.size())))];
}

void Vehil::Drive(float step) {
    eng::Transform& self = GetTransform();
    const glm::vec3 here = self.Position();
    const glm::vec3 point = currentWayPoint->transform.Position();
    const glm::vec3 target(point.x, here.y, point.z);  // the car keeps its height
    const glm::vec3 toTarget = target - here;
    const float left = glm::length(toTarget);
    // With 0.5 left and a step of 0.2 the car covers 0.2 / 0.5 = 0.4 of the way. A step that
    // reaches the target lands exactly on it, so a fast car cannot jump over the arrival radius.
    self.SetPosition(left <= step || left == 0.0f ? target : here + toTarget * (step / left));
    if ((facing_ != currentWayPoint || here != drivenTo_) && self.ChildCount() > 0) {
        eng::Transform& body = *self.GetChild(0);
        // Aimed at the body's own height, so the model turns without tilting.
        body.LookAt({target.x, body.Position().y, target.z});
        facing_ = currentWayPoint;
    }
    // Read back after the move, because the next frame compares positions exactly to notice that
    // something else moved the car.
    drivenTo_ = self.Position();
}

void Vehil::OnCollisionEnter(const eng::Collision& collision) {
    if (GameStatManager::Instance()->curGameState != enGameState::GAME) return;
    eng::SceneObject* other = collision.other.Get();
    // Already removed this frame (another car, or an earlier report): one kill per victim.
    if (!other || other->IsBeingDestroyed() || !manager) return;
    // Set before the removal, so whatever DeleteNpc sets off already finds it.
    if (other->Tag() == "Player") GameManager::Instance()->playerDieFromCar = true;
    manager->DeleteNpc(other);
    // A report without contact points still removes the victim, but gives no place for the blood.
    if (bloodEffect && !collision.contacts.empty()) {
        bloodEffect->GetTransform().SetPosition(collision.contacts.front());
        bloodEffect->Play();
    }
}

}  // namespace game

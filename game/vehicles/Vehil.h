#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/vehicles/ParticleEffect.h"

namespace eng {
class SceneObject;
}

namespace game {

class NPCManager;

// A car: during a match it drives from waypoint to waypoint at the population manager's
// `carsSpeed`, at each one picking a random next waypoint other than the one it came from, and
// every collision it reports removes the person or leader it hit. Its engine sound goes off when
// the match ends. The first child is the body model, turned to face the way it drives.
class Vehil : public eng::Component {
public:
    static constexpr float ARRIVAL_RADIUS = 0.1f;  // ground-plane distance that counts as arrived

    eng::Ref<ParticleEffect> bloodEffect;                // moved to the impact point and played on each hit
    eng::Ref<eng::SceneObject> currentWayPoint;          // the waypoint it drives to
    eng::Ref<NPCManager> manager;                        // found at scene start: speed and victim removal
    eng::Ref<eng::SceneObject> lastPoint;                // the waypoint it came from
    eng::Ref<eng::AudioSource> audioSource;              // its own engine sound, taken at scene start
    std::vector<eng::Ref<eng::SceneObject>> tempPoints;  // scratch: candidate next waypoints

    void OnStart() override;
    void OnFrame() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    void ChooseNextWayPoint();
    void Drive(float step);

    bool deadEndReported_ = false;
    // The body model is turned when the car sets off toward a waypoint, or was put somewhere
    // else since it last drove: driving straight on, the way it faces stays the same.
    eng::Ref<eng::SceneObject> facing_;  // the waypoint the body was last turned toward
    glm::vec3 drivenTo_{0.0f};           // where the last drive left the car
};

}  // namespace game

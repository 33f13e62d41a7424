#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/World.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/vehicles/Vehil.h"
#include "game/vehicles/VehilWayPoint.h"
#include "tests/support/WorldFixture.h"

namespace {

// One car at a hub in a match: it came from "From" (west) and may go on to the hub's other
// points. The hub's list of onward points is the test's.
class CarAtHub : public testsupport::WorldFixture {
protected:
    void Scene(const std::vector<std::string>& onward) {
        eng::Random::InitState(3);
        game::GameStatManager::Instance()->curGameState = game::enGameState::GAME;
        world->BeginBatch();
        manager = world->CreateObject("NPCManager")->AddComponent<game::NPCManager>();
        const std::pair<const char*, glm::vec3> places[] = {
            {"From", {-10, 0, 0}}, {"Hub", {0, 0, 0}}, {"N", {0, 0, 10}}, {"E", {10, 0, 0}}};
        for (const auto& [name, at] : places) {
            eng::SceneObject* o = world->CreateObject(name);
            o->transform.SetPosition(at);
            points[name] = o->AddComponent<game::VehilWayPoint>();
        }
        for (const std::string& name : onward) points.at("Hub")->nexPoints.emplace_back(points.at(name));
        eng::SceneObject* o = world->CreateObject("Car");
        world->CreateObject("Body", &o->transform);
        car = o->AddComponent<game::Vehil>();
        world->EndBatch();
        world->Step(0.0f);  // scene start
        Place({-10.0f, 0.5f, 0.0f});
    }
    // Puts the car at `at`, coming from "From" and heading for the hub.
    void Place(const glm::vec3& at) {
        car->GetTransform().SetPosition(at);
        car->lastPoint = &points.at("From")->Object();
        car->currentWayPoint = &points.at("Hub")->Object();
    }
    std::string Heading() const { return car->currentWayPoint->Name(); }

    game::NPCManager* manager = nullptr;
    game::Vehil* car = nullptr;
    std::map<std::string, game::VehilWayPoint*> points;
};

// Arrival is judged before the frame's move, in the ground plane, within 0.1 units.
TEST_F(CarAtHub, ArrivesWithinATenthOfTheWaypointOnTheGround) {
    Scene({"From", "E"});
    manager->carsSpeed = 0.001f;
    const struct {
        glm::vec3 at;
        bool arrives;
    } cases[] = {{{0.09f, 0.5f, 0.0f}, true},
                 {{0.11f, 0.5f, 0.0f}, false},
                 {{0.0f, 3.0f, -0.09f}, true},
                 {{0.0f, -4.0f, 0.099f}, true},
                 {{0.08f, 0.5f, 0.08f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ", " + std::to_string(c.at.z));
        Place(c.at);
        Frames();
        EXPECT_EQ(Heading(), c.arrives ? "E" : "Hub");
        EXPECT_EQ(car->lastPoint->Name(), c.arrives ? "Hub" : "From");
    }
}

// Only one listing of the way back is struck off: a hub that lists it twice still offers it.
TEST_F(CarAtHub, StrikesOffOneListingOfTheWayBack) {
    Scene({"From", "From", "N"});
    std::set<std::string> chosen;
    for (int trial = 0; trial < 40; ++trial) {
        Place({0.0f, 0.5f, 0.0f});
        Frames();
        chosen.insert(Heading());
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"From", "N"}));
}

TEST_F(CarAtHub, DrivesAtCarsSpeedInScaledTime) {
    Scene({"From", "E"});
    manager->carsSpeed = 6.0f;
    world->TimeState().timeScale = 0.5f;
    Frames();
    EXPECT_NEAR(car->GetTransform().Position().x, -10.0f + 6.0f * FRAME * 0.5f, 1e-5f);
    world->TimeState().timeScale = 0.0f;
    Frames();
    EXPECT_NEAR(car->GetTransform().Position().x, -10.0f + 6.0f * FRAME * 0.5f, 1e-5f) << "paused: it stands";
}

}  // namespace

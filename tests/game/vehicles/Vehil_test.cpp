/*
 * Puts cars on small graphs of waypoints to check how they drive, and lets one hit people in a
 * match to check who dies. CarScene builds a test's graph in one batch: points first, then the
 * links and cars that look them up by name, then a step of zero length that starts the scene.
 * CarHits adds a player's team, a bot's team and a neutral person, and calls the car's collision
 * method directly rather than waiting for physics. Tests watch victims through Ref, which tests
 * false once its object is destroyed, and run a frame before looking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/vehicles/Vehil.h"
#include "game/vehicles/VehilWayPoint.h"
#include "tests/support/WorldFixture.h"

namespace {

// A match world with a population manager, named waypoints and cars. Waypoints lie on the
// ground (y 0); cars drive at height 0.5.
class CarScene : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A fixed seed gives the same random turns in each run.
        eng::Random::InitState(7);
        // Cars drive and kill only during a match, so without this state nearly every test here
        // would see a car at rest.
        game::GameStatManager::Instance()->curGameState = game::enGameState::GAME;
        game::GameStatManager::Instance()->currentGameType = game::enGameType::CLASSIC;
    }

    // Creation hooks of everything made in BUILD run together, as in a scene build.
    template <class Build>
    void Scene(Build build) {
        world->BeginBatch();
        manager = world->CreateObject("NPCManager")->AddComponent<game::NPCManager>();
        build();
        world->EndBatch();
        world->Step(0.0f);  // scene start
    }

    // Keeps the point under its name for Link(), Car() and the tests. A name used twice would
    // replace the earlier entry.
    game::VehilWayPoint* Point(const std::string& name, glm::vec3 at) {
        eng::SceneObject* o = world->CreateObject(name);
        o->transform.SetPosition(at);
        return points[name] = o->AddComponent<game::VehilWayPoint>();
    }
    // Links run one way, so a two-way street needs a call from each end. Both ends must exist
    // already: at() throws on an unknown name.
    void Link(const std::string& from, const std::vector<std::string>& to) {
        for (const std::string& name : to) points.at(from)->nexPoints.emplace_back(points.at(name));
    }
    // Starts the car above FROM, heading for TO, with FROM as the way back that it avoids at its
    // next choice.
    game::Vehil* Car(const std::string& from, const std::string& to) {
        eng::SceneObject* o = world->CreateObject("Car");
        o->transform.SetPosition(points.at(from)->GetTransform().Position() + glm::vec3(0, 0.5f, 0));
        // Must stay the first child: the facing test reads the body through GetChild(0).
        world->CreateObject("Body", &o->transform);
        o->AddComponent<eng::AudioSource>();
        auto* car = o->AddComponent<game::Vehil>();
        car->lastPoint = &points.at(from)->Object();
        car->currentWayPoint = &points.at(to)->Object();
        // The effect has an object of its own, so it can be moved to a contact point without
        // moving the car.
        car->bloodEffect = world->CreateObject("Blood")->AddComponent<game::ParticleEffect>();
        return car;
    }
    std::string Heading(const game::Vehil* car) const { return car->currentWayPoint->Name(); }

    game::NPCManager* manager = nullptr;
    std::map<std::string, game::VehilWayPoint*> points;
};

TEST_F(CarScene, FollowsTheRouteAtCarsSpeedWithoutOvershootingOrTurningBack) {
    game::Vehil* car = nullptr;
    Scene([&] {
        // A two-way street A – B – C with a one-way loop C → D → A.
        Point("A", {0, 0, 0});
        Point("B", {10, 0, 0});
        Point("C", {10, 0, 10});
        Point("D", {0, 0, 10});
        Link("A", {"B"});
        Link("B", {"A", "C"});
        Link("C", {"B", "D"});
        Link("D", {"A"});
        car = Car("D", "A");
    });
    // Set after the scene has started, so the car has to take its speed from the manager while
    // driving.
    manager->carsSpeed = 6.0f;
    eng::Transform& t = car->GetTransform();
    std::vector<std::string> route;
    for (int i = 0; i < 60 * 40; ++i) {
        const glm::vec3 before = t.Position();
        Frames();
        const glm::vec3 after = t.Position();
        // At 6 units per second a frame covers 0.1 units. The bound holds at corners too, so a car
        // may not jump to make up for an arrival.
        EXPECT_LE(glm::distance(before, after), 6.0f * FRAME + 1e-4f);
        EXPECT_EQ(after.y, 0.5f);  // keeps its height
        // Notes a heading only when it changes, so `route` holds one entry per leg and not one per
        // frame.
        if (route.empty() || route.back() != Heading(car)) route.push_back(Heading(car));
    }
    // From A the only way is B; at B (coming from A) only C; at C (from B) only D; at D only A.
    ASSERT_GE(route.size(), 9u);
    const std::vector<std::string> loop = {"A", "B", "C", "D"};
    for (std::size_t i = 0; i < route.size(); ++i) EXPECT_EQ(route[i], loop[i % 4]) << "leg " << i;
    // Each arrival lands on the waypoint, not past it: in 40 s at 6 u/s it drives 240 of the
    // 40-unit loop, six rounds.
    EXPECT_EQ(route.size(), 6u * 4u + 1u);
}

TEST_F(CarScene, PicksEachOnwardWayAtRandomButNeverTheOneItCameFrom) {
    game::Vehil* car = nullptr;
    Scene([&] {
        Point("From", {-5, 0, 0});
        Point("Hub", {0, 0, 0});
        Point("N", {0, 0, 5});
        Point("E", {5, 0, 0});
        Point("S", {0, 0, -5});
        // The way back is listed as well, so leaving it out has to be the car's own doing.
        Link("Hub", {"From", "N", "E", "S"});
        car = Car("From", "Hub");
    });
    std::set<std::string> chosen;
    // With even odds, 60 picks miss a given one of the three ways with a chance of (2/3)^60, about
    // 3 in 100 billion.
    for (int trial = 0; trial < 60; ++trial) {
        // Each trial left the car heading away from the hub, so way back, target and position are
        // all put back. Standing right above the hub, the car arrives and chooses within a single
        // frame.
        car->lastPoint = &points.at("From")->Object();
        car->currentWayPoint = &points.at("Hub")->Object();
        car->GetTransform().SetPosition({0, 0.5f, 0});
        Frames();
        EXPECT_EQ(car->lastPoint.Get(), &points.at("Hub")->Object());
        chosen.insert(Heading(car));
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"N", "E", "S"}));
}

TEST_F(CarScene, BodyModelFacesTheWayItDrivesAndTheRootKeepsItsRotation) {
    game::Vehil* car = nullptr;
    Scene([&] {
        Point("A", {0, 0, 0});
        Point("B", {-10, 0, 0});
        Link("A", {"B"});
        Link("B", {"A"});
        car = Car("A", "B");
    });
    Frames(5);
    EXPECT_NEAR(car->GetTransform().GetChild(0)->Forward().x, -1.0f, 1e-4f);
    EXPECT_NEAR(car->GetTransform().GetChild(0)->Forward().y, 0.0f, 1e-4f);
    EXPECT_EQ(car->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));

    // Put beside its way by someone else, it faces the waypoint from there.
    car->GetTransform().SetPosition({-5, 0.5f, 5});
    // From (-5, 5) in x and z to B at (-10, 0) the way is (-5, -5), so each part of the unit
    // vector is -0.707.
    Frames(1);
    const glm::vec3 forward = car->GetTransform().GetChild(0)->Forward();
    EXPECT_NEAR(forward.x, -std::sqrt(0.5f), 0.02f);
    EXPECT_NEAR(forward.z, -std::sqrt(0.5f), 0.02f);
}

TEST_F(CarScene, DeadEndsTurnTheCarBackAndAnIsolatedWaypointStopsItWithoutACrash) {
    game::Vehil* car = nullptr;
    game::Vehil* stray = nullptr;
    // Capturing begins before the scene is built, so a message from its very first step would be
    // counted too.
    eng::LogCapture log;
    Scene([&] {
        Point("A", {0, 0, 0});
        Point("End", {3, 0, 0});     // lists nothing onward
        Point("Alone", {50, 0, 0});  // lists nothing, and the car has no way back
        Link("A", {"End"});
        car = Car("A", "End");
        stray = Car("Alone", "Alone");
        // Without a last point the stray has nowhere to turn back to, and its target is the very
        // point it stands above.
        stray->lastPoint = nullptr;
    });
    // Two seconds make 10 units: to the end, back to A, to the end again at 1.8 s and about one
    // unit back. The car therefore heads for A near x = 2, and the single message per car holds
    // over repeated arrivals.
    Frames(60 * 2);  // 3 units at 5 u/s: at the end after 0.6 s, then back
    EXPECT_EQ(Heading(car), "A");
    EXPECT_LT(car->GetTransform().Position().x, 3.0f);
    EXPECT_EQ(Heading(stray), "Alone");
    EXPECT_EQ(stray->GetTransform().Position(), glm::vec3(50, 0.5f, 0));
    EXPECT_EQ(log.Count("reached dead end"), 2u);  // once per car, not every frame
}

TEST_F(CarScene, OutsideAMatchCarsStandStillAndIgnoreCollisions) {
    game::Vehil* car = nullptr;
    eng::SceneObject* person = nullptr;
    Scene([&] {
        Point("A", {0, 0, 0});
        Point("B", {10, 0, 0});
        Link("A", {"B"});
        Link("B", {"A"});
        car = Car("A", "B");
        person = world->CreateObject("Person");
        person->AddComponent<game::NPCComponent>();
    });
    // A plain pointer could not tell whether the person was destroyed; the Ref can.
    const eng::Ref<eng::SceneObject> alive(person);
    for (game::enGameState state :
         {game::enGameState::MENU, game::enGameState::SHOP, game::enGameState::TUTORIAL, game::enGameState::WIN,
          game::enGameState::GAME_OVER, game::enGameState::TIME_OUT}) {
        game::GameStatManager::Instance()->curGameState = state;
        // Ten frames would show any driving. The frame after the collision gives a removal time to
        // take effect before the next state is tried.
        Frames(10);
        car->OnCollisionEnter({person, {{1, 0, 0}}});
        Frames();
    }
    EXPECT_EQ(car->GetTransform().Position(), glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(alive);
    EXPECT_EQ(car->bloodEffect->plays, 0);
    EXPECT_FALSE(game::GameManager::Instance()->playerDieFromCar);
}

// A match with the player's leader and one bot leader, both with members, and a neutral person.
class CarHits : public CarScene {
protected:
    void SetUp() override {
        // The base SetUp() must come first: it makes the world and sets the match state. Scene()
        // then sets `manager`, which Person() and Join() need, so members and the neutral person
        // are added only after it.
        CarScene::SetUp();
        Scene([&] {
            Point("A", {0, 0, 0});
            Point("B", {10, 0, 0});
            Link("A", {"B"});
            Link("B", {"A"});
            car = Car("A", "B");
            player = Leader("Player", false, {20, 0, 0});
            player->Object().SetTag("Player");
            bot = Leader("Bot", true, {-20, 0, 0});
        });
        for (int i = 0; i < 3; ++i) Join(player, {20.0f + i, 0, 2});
        for (int i = 0; i < 2; ++i) Join(bot, {-20.0f - i, 0, 2});
        neutral = Person({5, 0, 5});
        // Listed by hand, so that the person's removal can be seen as this list running empty.
        manager->neutralOnScene.emplace_back(neutral->GetComponent<game::NPCComponent>());
    }

    game::Team* Leader(const char* name, bool isBot, glm::vec3 at) {
        eng::SceneObject* o = world->CreateObject(name);
        o->transform.SetPosition(at);
        auto* team = o->AddComponent<game::Team>();
        team->isBot = isBot;
        team->nick = name;
        return team;
    }
    eng::SceneObject* Person(glm::vec3 at) {
        eng::SceneObject* o = world->CreateObject("Person");
        o->transform.SetPosition(at);
        auto* person = o->AddComponent<game::NPCComponent>();
        manager->RegisterPerson(person);
        return o;
    }
    // Membership is kept on both sides: the person knows its leader and the leader's list holds
    // the person. TeamCount() leaves the leader out, so the player's team starts at 3 and the
    // bot's at 2.
    void Join(game::Team* team, glm::vec3 at) {
        eng::SceneObject* o = Person(at);
        auto* person = o->GetComponent<game::NPCComponent>();
        person->SetTeamLeader(team);
        team->team.emplace_back(person);
    }
    // Acts at once, without a frame, so a test can report several contacts within the same frame.
    // The default point matters only to where the effect plays.
    void Hit(eng::SceneObject* victim, glm::vec3 point = {1, 2, 3}) { car->OnCollisionEnter({victim, {point}}); }

    game::Vehil* car = nullptr;
    game::Team* player = nullptr;
    game::Team* bot = nullptr;
    eng::SceneObject* neutral = nullptr;
};

TEST_F(CarHits, ANeutralPersonIsRemovedAndTheEffectPlaysAtTheFirstContact) {
    const eng::Ref<eng::SceneObject> victim(neutral);
    // The second contact lies far off, so an effect placed by any contact but the first would miss
    // the expected position.
    car->OnCollisionEnter({neutral, {{4, 0.5f, 5}, {9, 9, 9}}});
    Frames();
    EXPECT_FALSE(victim);
    EXPECT_TRUE(manager->neutralOnScene.empty());
    EXPECT_EQ(car->bloodEffect->plays, 1);
    EXPECT_EQ(car->bloodEffect->GetTransform().Position(), glm::vec3(4, 0.5f, 5));
}

TEST_F(CarHits, ALeaderWithMembersLosesOneMemberInItsPlace) {
    struct Row {
        const char* who;
        game::Team* team;
        bool marksCarDeath;
    };
    for (const Row& row : std::vector<Row>{{"player", player, true}, {"bot", bot, false}}) {
        SCOPED_TRACE(row.who);
        game::Team* team = row.team;
        const eng::Ref<game::Team> leader(team);
        const int before = team->TeamCount();
        std::set<glm::vec3::value_type> memberXs;
        for (const auto& m : team->team) memberXs.insert(m->GetTransform().Position().x);
        // The player's row leaves this flag set, so it is cleared for the bot's row to show that a
        // bot's loss does not set it.
        game::GameManager::Instance()->playerDieFromCar = false;

        Hit(&team->Object());
        Frames();
        ASSERT_TRUE(leader);
        EXPECT_EQ(team->TeamCount(), before - 1);
        // The leader now stands where the dead member stood.
        EXPECT_EQ(memberXs.count(team->GetTransform().Position().x), 1u);
        EXPECT_EQ(game::GameManager::Instance()->playerDieFromCar, row.marksCarDeath);
        EXPECT_EQ(manager->teamLeaders.size(), 2u);
    }
}

TEST_F(CarHits, OneKillPerContactEvenWhenTheSameVictimIsReportedTwiceInAFrame) {
    const eng::Ref<game::Team> leader(player);
    Hit(&player->Object());
    Hit(&player->Object());  // the leader survives: a second contact takes a second member
    Frames();
    EXPECT_EQ(player->TeamCount(), 1);

    // The one member left of three, since the two hits on the leader took the others.
    eng::SceneObject* member = &player->team.front()->Object();
    Hit(member);
    Hit(member);  // already removed this frame: nothing more dies
    Frames();
    EXPECT_EQ(player->TeamCount(), 0);
    // Two hits on the leader and the first on the member play the effect; the repeated hit on the
    // removed member does not.
    EXPECT_EQ(car->bloodEffect->plays, 3);
    EXPECT_TRUE(leader);
}

TEST_F(CarHits, ALoneLeaderIsOutOfTheMatch) {
    const eng::Ref<game::Team> victim(bot);
    // Each hit on a leader with members costs one member, so two rounds empty the bot's team. Only
    // the next hit takes the leader itself.
    while (bot->TeamCount() > 0) {
        Hit(&bot->Object());
        Frames();
    }
    Hit(&bot->Object());
    Frames();
    EXPECT_FALSE(victim);
    ASSERT_EQ(manager->teamLeaders.size(), 1u);
    EXPECT_EQ(manager->teamLeaders.front().Get(), player);
}

TEST_F(CarHits, EachMatchEndSilencesTheEngine) {
    for (auto event : {&game::GameManager::playerDie, &game::GameManager::playerWin, &game::GameManager::timeOut}) {
        // The event of the round before switched the engine off, so it is switched on again for
        // each event to have something to silence.
        car->audioSource->SetEnabled(true);
        (game::GameManager::Instance()->*event)().Invoke();
        EXPECT_FALSE(car->audioSource->Enabled());
    }
}

}  // namespace

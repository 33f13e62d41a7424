// One fixed step of the cars' contact pass over a crowd: every person moves a little (its
// proximity centre is updated), 20 cars drive, then Step() gathers the people near the cars and
// finds touches.
// The same through the scene: people with proximity-body components on moving objects, cars with
// car bodies, one world frame of one fixed step. Also one character-controller move through a
// 7 × 7 block city.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/CarBody.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/ProximityBody.h"
#include "engine/scene/World.h"

namespace {

using namespace eng;

constexpr float CITY = 200.0f;

// What every crowd bench reports: the people and the wall time per person per step.
void PersonCounters(benchmark::State& state, int people) {
    state.counters["people"] = people;
    state.counters["ns_per_person"] = benchmark::Counter(double(people) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void AddCity(PhysicsWorld& world, int ground, int building) {
    *world.AddBox({{0, -0.5f, 0}, {CITY / 2, 0.5f, CITY / 2}, {1, 0, 0, 0}, ground, 1});
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            *world.AddBox({{-75.0f + i * 25, 6, -75.0f + j * 25}, {8, 6, 8}, {1, 0, 0, 0}, building, 2});
}

void BM_CarContactStep(benchmark::State& state) {
    const int crowdSize = int(state.range(0));
    PhysicsWorld world;
    const int ground = *world.Layers().Define("Ground");
    const int building = *world.Layers().Define("Building");
    const int people = *world.Layers().Define("People");
    AddCity(world, ground, building);

    std::mt19937 rng(1);
    std::uniform_real_distribution<float> coord(-CITY / 2, CITY / 2), step(-0.05f, 0.05f);
    std::vector<glm::vec3> centers;
    std::vector<ProximityId> crowd;
    for (int i = 0; i < crowdSize; ++i) {
        centers.push_back({coord(rng), 0.9f, coord(rng)});
        crowd.push_back(*world.AddProximityBody({centers.back(), 0.4f, people, uint64_t(i)}));
    }
    std::vector<CarId> cars;
    long contacts = 0;
    for (int c = 0; c < 20; ++c)
        cars.push_back(*world.AddCar({{0, 0.75f, 0}, {1, 0, 0, 0}, {1, 0.75f, 2}, 0, LayerBit(people), 0},
                                     [&](const CarContact&) { ++contacts; }));
    long frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < crowdSize; ++i) {
            centers[i] += glm::vec3(step(rng), 0, step(rng));
            world.SetProximityCenter(crowd[i], centers[i]);
        }
        for (int c = 0; c < 20; ++c) {
            // Cars drive along the streets between the blocks, 0.1 per step.
            const float along = std::fmod(frame * 0.1f + c * 10.0f, CITY) - CITY / 2;
            const float street = -87.5f + (c % 8) * 25.0f;
            world.SetCarPose(cars[c], c % 2 ? glm::vec3(along, 0.75f, street) : glm::vec3(street, 0.75f, along),
                             {1, 0, 0, 0});
        }
        world.Step();
        ++frame;
    }
    PersonCounters(state, crowdSize);
    state.counters["contacts_per_step"] = double(contacts) / double(frame);
}
BENCHMARK(BM_CarContactStep)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A world of `made` people with proximity bodies scattered over the city and 20 cars on the
// streets, for the fixed step's passes as a scene runs them.
struct CrowdScene {
    static constexpr float FRAME = 0.02f;  // the fixed step: one per frame
    World world;
    std::vector<SceneObject*> people;
    std::vector<Transform*> cars;
    std::mt19937 rng{1};

    explicit CrowdScene(int made) {
        PhysicsWorld& physics = PhysicsService::Of(world).Physics();
        const int peopleLayer = *physics.Layers().Define("People");
        const int carLayer = *physics.Layers().Define("Cars");
        std::uniform_real_distribution<float> coord(-CITY / 2, CITY / 2);
        for (int i = 0; i < made; ++i) {
            SceneObject* person = world.CreateObject("Person");
            person->SetLayer(peopleLayer);
            person->transform.SetPosition({coord(rng), 0, coord(rng)});
            person->AddComponent<ProximityBody>();
            people.push_back(person);
        }
        for (int c = 0; c < 20; ++c) {
            SceneObject* car = world.CreateObject("Car");
            car->SetLayer(carLayer);
            car->AddComponent<CarBody>()->SetContactMask(LayerBit(peopleLayer));
            cars.push_back(&car->transform);
        }
    }
    // Everyone steps to and fro and the cars drive on: cheap to compute, so the step itself is
    // what is measured.
    void Move(long frame) {
        const float sway = frame % 2 ? 0.05f : -0.05f;
        for (SceneObject* person : people)
            person->transform.SetPosition(person->transform.Position() + glm::vec3(sway, 0, sway));
        for (int c = 0; c < 20; ++c) {
            const float along = std::fmod(frame * 0.1f + c * 10.0f, CITY) - CITY / 2;
            const float street = -87.5f + (c % 8) * 25.0f;
            cars[c]->SetPosition(c % 2 ? glm::vec3(along, 0, street) : glm::vec3(street, 0, along));
        }
    }
};

void BM_SceneCrowdStep(benchmark::State& state) {
    CrowdScene scene(int(state.range(0)));
    long frame = 0;
    for (auto _ : state) {
        scene.Move(frame++);
        scene.world.Step(CrowdScene::FRAME);
    }
    PersonCounters(state, int(state.range(0)));
}
BENCHMARK(BM_SceneCrowdStep)->Arg(500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same pass as a match meets it: the people lie scattered over the heap, out of the order of
// their body slots (twice as many were made and a random half destroyed), and the caches are
// flushed between steps by a walk over a buffer much larger than a core's, as the rest of a
// frame does. Only the step is timed.
void BM_SceneCrowdStepCold(benchmark::State& state) {
    const int crowdSize = int(state.range(0));
    CrowdScene scene(2 * crowdSize);
    std::shuffle(scene.people.begin(), scene.people.end(), scene.rng);
    for (int i = 0; i < crowdSize; ++i) scene.world.Destroy(scene.people[std::size_t(i)]);
    scene.people.erase(scene.people.begin(), scene.people.begin() + crowdSize);
    scene.world.Step(CrowdScene::FRAME);    // the destroyed leave, the rest start
    std::vector<uint64_t> flush(1u << 19);  // 4 MB
    uint64_t flushed = 0;
    long frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Move(frame++);
        for (std::size_t i = 0; i < flush.size(); i += 8) flushed += ++flush[i];
        state.ResumeTiming();
        scene.world.Step(CrowdScene::FRAME);
    }
    benchmark::DoNotOptimize(flushed);
    PersonCounters(state, crowdSize);
}
BENCHMARK(BM_SceneCrowdStepCold)->Arg(600)->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_CharacterMove(benchmark::State& state) {
    PhysicsWorld world;
    const int ground = *world.Layers().Define("Ground");
    const int building = *world.Layers().Define("Building");
    AddCity(world, ground, building);
    const CharacterId leader = *world.AddCharacter({.position = {-87.5f, 1, -90}});
    float direction = 1.0f;
    for (auto _ : state) {
        // Walks a street and back, now and then into a block's wall.
        const glm::vec3 at = world.CharacterPosition(leader);
        if (at.z > 90) direction = -1.0f;
        if (at.z < -90) direction = 1.0f;
        world.MoveCharacter(leader, {0.05f, world.IsCharacterGrounded(leader) ? 0 : -0.196f, 0.1f * direction});
    }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

void BM_RayCastDown(benchmark::State& state) {
    PhysicsWorld world;
    AddCity(world, *world.Layers().Define("Ground"), *world.Layers().Define("Building"));
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> coord(-CITY / 2, CITY / 2);
    for (auto _ : state) benchmark::DoNotOptimize(world.RayCast({coord(rng), 30, coord(rng)}, {0, -1, 0}, 40));
}
BENCHMARK(BM_RayCastDown)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Creates the cars under one root object, each with a body, a blood effect, a contact box, an
 * engine sound and a Vehil that is given its waypoints and its splash. The waypoint list must be
 * in data order, because the car data refers to it by index.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/physics/CarBody.h"
#include "engine/render/scene/CaptureEffect.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/scene/BloodSplash.h"
#include "game/scene/detail/SceneParts.h"
#include "game/vehicles/Vehil.h"

namespace game::scene_detail {

namespace {

// The car's box, its wheels on the ground at the object's origin (the drawn car is about this size).
constexpr glm::vec3 CAR_SIZE{1.9f, 1.5f, 4.2f};
constexpr float ENGINE_VOLUME = 0.25f;

const eng::AudioClipPtr& EngineSound() {
    // Synthesized on the first call and shared by all cars.
    static const eng::AudioClipPtr clip = eng::SynthesizeEngineLoop();
    return clip;
}

}  // namespace

void BuildCars(BuildContext& ctx, const std::vector<eng::SceneObject*>& wayPoints) {
    eng::SceneObject* root = ctx.world.CreateObject("Cars");
    for (const CarData& c : ctx.data.cars) {
        eng::SceneObject* from = wayPoints[static_cast<std::size_t>(c.lastPoint)];
        eng::SceneObject* to = wayPoints[static_cast<std::size_t>(c.currentWayPoint)];
        const glm::vec3 a = from->transform.Position(), b = to->transform.Position();

        eng::SceneObject* car = ctx.world.CreateObject(c.name, &root->transform);
        car->SetLayer(ctx.layers.cars);
        // The progress runs from the last point to the current one: between x 0 and x 40, a
        // progress of 0.25 puts the car at x 10.
        car->transform.SetPosition(glm::mix(a, b, c.progress));
        // The first child is the body model; the car turns it to face the way it drives.
        eng::SceneObject* body = ctx.world.CreateObject("Body", &car->transform);
        body->SetLayer(ctx.layers.cars);
        // The aim takes the body's own height, so the car turns without pitching when the next
        // waypoint is higher or lower.
        body->transform.LookAt({b.x, body->transform.Position().y, b.z});
        // Without a render service the car is still made, just not drawn.
        if (ctx.render) body->AddComponent<eng::MeshRenderer>()->mesh = ctx.cache.CarMesh(*ctx.render, c.color);

        eng::SceneObject* blood = ctx.world.CreateObject("BloodEffect", &car->transform);
        blood->AddComponent<eng::CaptureEffect>();
        auto* splash = blood->AddComponent<BloodSplash>();

        auto* box = car->AddComponent<eng::CarBody>();
        // Raised by half the height, 0.75 for 1.5, so that the box's underside is at the object's
        // origin.
        box->SetCenter({0.0f, CAR_SIZE.y * 0.5f, 0.0f});
        box->SetSize(CAR_SIZE);
        box->SetContactMask(eng::LayerBit(ctx.layers.people) | eng::LayerBit(ctx.layers.leaders));
        auto* sound = car->AddComponent<eng::AudioSource>(EngineSound(), true, ENGINE_VOLUME);
        sound->SetPlayOnEnable(true);

        auto* vehil = car->AddComponent<Vehil>();
        vehil->bloodEffect = splash;
        vehil->currentWayPoint = to;
        vehil->lastPoint = from;
    }
}

}  // namespace game::scene_detail

#include "engine/anim/Animator.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/InterpolatingNavAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/ProximityBody.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/World.h"
#include "game/crowd/LeadersAnimatorControllerManager.h"
#include "game/crowd/NPCComponent.h"
#include "game/crowd/NPCManager.h"
#include "game/scene/CharacterAnimators.h"
#include "game/scene/RunningClip.h"
#include "game/scene/detail/SceneParts.h"

namespace game::scene_detail {

namespace {

// A person as the population manager makes one: the person record, its animator, a walking agent
// with its path requester and destination setter, the sphere cars find it by, and the drawn look
// on its child "Mesh" (neutral until a team takes it).
eng::ObjectTemplate PersonTemplate(int layer, float speed) {
    return [layer, speed](eng::SceneObject& person) {
        person.SetName("Person");
        person.SetLayer(layer);
        person.AddComponent<eng::Animator>(SceneAnimators().neutralAnimator);
        person.AddComponent<NPCComponent>();
        person.AddComponent<eng::InterpolatingNavAgent>()->speed = speed;
        person.AddComponent<eng::PathRequester>();
        person.AddComponent<eng::DestinationSetter>();
        person.AddComponent<eng::ProximityBody>();
        eng::SceneObject* look = person.GetWorld().CreateObject("Mesh", &person.transform);
        look->SetLayer(layer);
        look->AddComponent<eng::SkinnedCharacter>();  // the neutral look
        look->AddComponent<RunningClip>();
    };
}

}  // namespace

NPCManager* BuildPopulation(BuildContext& ctx, const std::vector<eng::SceneObject*>& spawnPoints, Team* player) {
    eng::SceneObject* object = ctx.world.CreateObject("NPCManager");
    ctx.world.CreateObject("NpcParent", &object->transform);
    auto* manager = object->AddComponent<NPCManager>();
    manager->personTemplate = PersonTemplate(ctx.layers.people, ctx.data.population.neutralSpeed);
    manager->maxNeutralOnScene = ctx.data.population.maxNeutralOnScene;
    manager->neutralAnimator = SceneAnimators().neutralAnimator;
    manager->zombieAnimator = SceneAnimators().zombieAnimator;
    manager->carsSpeed = ctx.data.population.carsSpeed;
    for (eng::SceneObject* point : spawnPoints) manager->leadersSpawnPoints.emplace_back(point);
    manager->player = player;
    object->AddComponent<LeadersAnimatorControllerManager>();
    return manager;
}

}  // namespace game::scene_detail

/*
 * Emits one puff in the team's colour, then destroys its own object. OnCreate notes parent, person
 * and effect; OnStart uses them, and CaptureBurstTemplate assembles the object.
 */
#include "game/scene/CaptureBurst.h"

#include "engine/render/scene/CaptureEffect.h"
#include "engine/scene/World.h"
#include "game/crowd/NPCComponent.h"
#include "game/crowd/Team.h"

namespace game {

namespace {
NPCComponent* PersonOf(const eng::Transform* parent) {
    return parent ? parent->Object().GetComponent<NPCComponent>() : nullptr;
}
}  // namespace

void CaptureBurst::OnCreate() {
    notedParent_ = GetTransform().Parent();
    person_ = PersonOf(notedParent_);
    effect_ = GetComponent<eng::CaptureEffect>();
}

void CaptureBurst::OnStart() {
    // White remains when the parent is no person or the person has no leader.
    glm::vec4 colour{1.0f};
    eng::Transform* parent = GetTransform().Parent();
    const NPCComponent* npc = parent == notedParent_ ? person_.Get() : PersonOf(parent);
    if (npc && npc->teamLeader()) colour = npc->teamLeader()->teamColor;
    if (eng::CaptureEffect* effect = effect_.Get())
        effect->Emit(GetTransform().Position() + glm::vec3(0, 1, 0), colour);
    GetWorld().Destroy(&Object(), LIFETIME);
}

eng::ObjectTemplate CaptureBurstTemplate() {
    return [](eng::SceneObject& object) {
        object.SetName("CaptureEffect");
        // Added before CaptureBurst, whose OnCreate looks for this component on the same object.
        object.AddComponent<eng::CaptureEffect>(16);  // one puff, then the object goes
        object.AddComponent<CaptureBurst>();
    };
}

}  // namespace game

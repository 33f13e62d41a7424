#include "game/scene/CaptureBurst.h"

#include "engine/render/scene/CaptureEffect.h"
#include "engine/scene/World.h"
#include "game/crowd/NPCComponent.h"
#include "game/crowd/Team.h"

namespace game {

void CaptureBurst::OnStart() {
    glm::vec4 colour{1.0f};
    if (eng::Transform* person = GetTransform().Parent())
        if (const auto* npc = person->Object().GetComponent<NPCComponent>(); npc && npc->teamLeader())
            colour = npc->teamLeader()->teamColor;
    if (auto* effect = GetComponent<eng::CaptureEffect>()) effect->Emit(GetTransform().Position() + glm::vec3(0, 1, 0), colour);
    Invoke([this] { GetWorld().Destroy(&Object()); }, LIFETIME);
}

eng::ObjectTemplate CaptureBurstTemplate() {
    return [](eng::SceneObject& object) {
        object.SetName("CaptureEffect");
        object.AddComponent<eng::CaptureEffect>(16);  // one puff, then the object goes
        object.AddComponent<CaptureBurst>();
    };
}

}  // namespace game

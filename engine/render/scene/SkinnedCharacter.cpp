#include "engine/render/scene/SkinnedCharacter.h"

#include "engine/render/scene/RenderService.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace eng {

void SkinnedCharacter::OnCreate() {
    // Spread phases by the handle slot: stable for the object's life, different between neighbours.
    phase = static_cast<float>((GetHandle().index * 2654435761u) >> 16 & 0xFFFF) / 65536.0f;
    clipStart = Time::TimeSinceStart();
}

void SkinnedCharacter::SetClip(enPersonClip next) {
    if (next == clip) return;
    clip = next;
    clipStart = Time::TimeSinceStart();
}

float SkinnedCharacter::ClipTime() const {
    return static_cast<float>(Time::TimeSinceStart() - clipStart);
}

PersonPose SkinnedCharacter::CurrentPose() const {
    return EvaluatePersonClip(clip, ClipTime(), phase, clipSpeed);
}

void SkinnedCharacter::Submit(DrawContext& context) {
    if (clipSource) SetClip(clipSource->DrawnClip(clip));
    InstanceData inst;
    inst.model = GetTransform().LocalToWorldMatrix();
    inst.tint = tint;
    inst.pose = CurrentPose();
    context.service.QueuePerson(skin, inst, castShadow ? shadowRadius : 0.0f);
}

}  // namespace eng

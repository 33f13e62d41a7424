/*
 * Turns the time since a clip's start into a pose at each draw and hands it, with the object's
 * matrix and tint, to the render service. Nothing is stepped between draws: the pose follows from
 * the clock, the clip and its start, the phase and the speed.
 */
#include "engine/render/scene/SkinnedCharacter.h"

#include "engine/render/scene/RenderService.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace eng {

void SkinnedCharacter::OnCreate() {
    // Spread phases by the handle slot: stable for the object's life, different between neighbours.
    phase_ = static_cast<float>((GetHandle().index * 2654435761u) >> 16 & 0xFFFF) / 65536.0f;
    clipStart_ = Time::TimeSinceStart();
}

void SkinnedCharacter::SetClip(enPersonClip next) {
    if (next == clip_) return;
    clip_ = next;
    clipStart_ = Time::TimeSinceStart();
}

float SkinnedCharacter::ClipTime() const {
    return static_cast<float>(Time::TimeSinceStart() - clipStart_);
}

void SkinnedCharacter::SetClipCycle(double cycle) {
    const double speed = clipSpeed > 0.0f ? clipSpeed : 1.0f;
    // Moves the start back in time. With a period of 2 s, speed 1 and phase 0.25, cycle 1.25
    // starts the clip 2 s ago.
    clipStart_ = Time::TimeSinceStart() - (cycle - phase_) * PersonClipPeriod(clip_) / speed;
}

PersonPose SkinnedCharacter::CurrentPose() const {
    return EvaluatePersonClip(clip_, ClipTime(), phase_, clipSpeed);
}

void SkinnedCharacter::Submit(DrawContext& context) {
    // Comes before the pose is taken, so a new clip shows in this same draw.
    if (clipSource_) SetClip(clipSource_->DrawnClip(clip_));
    InstanceData inst;
    inst.model = GetTransform().LocalToWorldMatrix();
    inst.tint = tint;
    inst.pose = CurrentPose();
    context.service.QueuePerson(skin, inst, castShadow ? shadowRadius : 0.0f);
}

}  // namespace eng

/*
 * Feeds a particle burst with the time since the component was created and queues its live
 * instances as one batch of particle meshes.
 */
#include "engine/render/scene/CaptureEffect.h"

#include "engine/render/scene/RenderService.h"
#include "engine/time/Time.h"

namespace eng {

void CaptureEffect::OnCreate() {
    RenderComponent::OnCreate();
    madeAt_ = Time::TimeSinceStart();
}

void CaptureEffect::SetBurstClock() {
    burst_.SetClock(Time::TimeSinceStart() - madeAt_);
}

void CaptureEffect::Emit(const glm::vec3& at, const glm::vec4& colour, int count) {
    SetBurstClock();
    // The count rises before use, so successive throws pass 1, 2, 3 and differ.
    burst_.Emit(at, colour, count, ++emitted_);
}

void CaptureEffect::Submit(DrawContext& context) {
    SetBurstClock();
    const auto instances = burst_.Instances();
    if (!instances.empty()) context.queue.AddInstances(context.service.ParticleMesh(), Material{}, instances);
}

}  // namespace eng

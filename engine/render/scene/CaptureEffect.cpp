#include "engine/render/scene/CaptureEffect.h"

#include "engine/render/scene/RenderService.h"
#include "engine/time/Time.h"

namespace eng {

void CaptureEffect::OnCreate() {
    RenderComponent::OnCreate();
    madeAt = Time::TimeSinceStart();
}

void CaptureEffect::SetBurstClock() {
    burst.SetClock(Time::TimeSinceStart() - madeAt);
}

void CaptureEffect::Emit(const glm::vec3& at, const glm::vec4& colour, int count) {
    SetBurstClock();
    burst.Emit(at, colour, count, ++emitted);
}

void CaptureEffect::Submit(DrawContext& context) {
    SetBurstClock();
    const auto instances = burst.Instances();
    if (!instances.empty()) context.queue.AddInstances(context.service.ParticleMesh(), Material{}, instances);
}

}  // namespace eng

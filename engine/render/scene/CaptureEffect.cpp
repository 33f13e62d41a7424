#include "engine/render/scene/CaptureEffect.h"

#include "engine/render/scene/RenderService.h"
#include "engine/time/Time.h"

namespace eng {

void CaptureEffect::Emit(const glm::vec3& at, const glm::vec4& colour, int count) { burst.Emit(at, colour, count, ++emitted); }

void CaptureEffect::OnFrame() { burst.Update(Time::DeltaTime()); }

void CaptureEffect::Submit(DrawContext& context) {
  const auto instances = burst.Instances();
  if (!instances.empty()) context.queue.AddInstances(context.service.ParticleMesh(), Material{}, instances);
}

}  // namespace eng

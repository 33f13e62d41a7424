/*
 * Links drawable components to the world's RenderService as they are enabled, disabled and
 * destroyed, doing nothing when there is no service.
 */
#include "engine/render/scene/RenderComponent.h"

#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"

namespace eng {

RenderService* RenderComponent::Service() const {
    return GetWorld().GetService<RenderService>();
}

void RenderComponent::OnEnable() {
    if (RenderService* s = Service()) s->Register(this);
}
void RenderComponent::OnDisable() {
    if (RenderService* s = Service()) s->Unregister(this);
}
void RenderComponent::OnDestroy() {
    // Unregistering only clears a flag, so doing it again after OnDisable is harmless.
    if (RenderService* s = Service()) s->Unregister(this);
}

}  // namespace eng

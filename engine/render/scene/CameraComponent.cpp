/*
 * Ties a scene camera to the world's RenderService and turns its transform and fields into the
 * Camera used for drawing and point conversion. Enabling registers it and disabling or destroying
 * unregisters it; the pixel size comes from the target texture, else the service, else fixed
 * defaults.
 */
#include "engine/render/scene/CameraComponent.h"

#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"

namespace eng {

CameraComponent* CameraComponent::Main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    // With a service present its answer is final, even null; the search of the world is only for
    // worlds without one.
    if (RenderService* service = world->GetService<RenderService>()) return service->MainCamera();
    return world->FindFirstOfType<CameraComponent>();
}

void CameraComponent::OnEnable() {
    if (RenderService* s = GetWorld().GetService<RenderService>()) s->Register(this);
}
void CameraComponent::OnDisable() {
    if (RenderService* s = GetWorld().GetService<RenderService>()) s->Unregister(this);
}
void CameraComponent::OnDestroy() {
    // Repeating the removal is harmless, since unregistering an absent camera erases nothing of
    // its own.
    OnDisable();
}

void CameraComponent::SetTargetTexture(RenderTargetHandle t, int width, int height) {
    target_ = t;
    targetWidth_ = width;
    targetHeight_ = height;
}

const RenderService* CameraComponent::Render() const {
    // A failed lookup leaves the pointer null, so the next call tries again.
    if (!render_) render_ = GetWorld().GetService<RenderService>();
    return render_;
}

int CameraComponent::PixelWidth() const {
    if (target_) return targetWidth_;
    const RenderService* s = Render();
    return s ? s->OutputWidth() : DEFAULT_WIDTH;
}

int CameraComponent::PixelHeight() const {
    if (target_) return targetHeight_;
    const RenderService* s = Render();
    return s ? s->OutputHeight() : DEFAULT_HEIGHT;
}

Camera CameraComponent::View() const {
    Camera c;
    const Transform& t = GetTransform();
    c.position = t.Position();
    c.rotation = t.Rotation();
    c.fieldOfView = fieldOfView;
    c.orthographic = orthographic;
    c.orthographicSize = orthographicSize;
    c.nearClip = nearClipPlane;
    c.farClip = farClipPlane;
    c.pixelWidth = PixelWidth();
    c.pixelHeight = PixelHeight();
    return c;
}

}  // namespace eng

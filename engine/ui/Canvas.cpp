/*
 * Computes the frame from which a canvas's layout starts: its size in canvas units and the matrix
 * from those units to screen pixels. RootFrame takes one of two paths, a plain scale for an
 * overlay or a plane in front of the camera for a camera canvas. Both get their unit size from
 * ScaleFactorFor. While enabled, the canvas is registered with the world's UI service.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/scene/CameraComponent.h"
#include "engine/scene/World.h"
#include "engine/ui/UiService.h"

namespace eng {

float Canvas::ScaleFactorFor(const glm::vec2& screen) const {
    // Written as negated comparisons so that NaN is caught along with zero and negatives; the
    // divisions and logarithms below need positive sizes.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(screen.x > 0.0f) || !(screen.y > 0.0f))
        return 1.0f;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    switch (screenMatch) {
        case enScreenMatch::EXPAND:
            // A 1080 × 2400 screen against 1080 × 1920 gives factors 1 and 1.25. EXPAND takes 1,
            // for a root of 1080 × 2400 units; SHRINK takes 1.25, for 864 × 1920.
            return std::min(byWidth, byHeight);
        case enScreenMatch::SHRINK:
            return std::max(byWidth, byHeight);
        case enScreenMatch::MATCH_WIDTH_OR_HEIGHT:
            break;
    }
    // Blended in log space, so halfway between ×2 and ×0.5 is ×1 and not ×1.25.
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
}

UiService& Canvas::Ui() const {
    if (!ui_) ui_ = &UiService::Of(GetWorld());
    return *ui_;
}

CameraComponent* Canvas::EventCamera() const {
    return renderMode == enCanvasRenderMode::SCREEN_SPACE_CAMERA ? worldCamera.Get() : nullptr;
}

glm::vec2 Canvas::ScreenSize() const {
    if (const CameraComponent* camera = EventCamera())
        return {static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())};
    return Ui().ScreenSize();
}

RectFrame Canvas::RootFrame() const {
    if (const CameraComponent* camera = EventCamera()) return CameraFrame(camera->View());
    const glm::vec2 screen = ScreenSize();
    const float scale = ScaleFactorFor(screen);
    RectFrame f;
    f.pivot = glm::vec2(0.0f);
    f.size = screen / scale;
    f.localToScreen = glm::scale(glm::mat4(1.0f), {scale, scale, 1.0f});
    return f;
}

RectFrame Canvas::CameraFrame(const Camera& view) const {
    const glm::vec2 pixels(static_cast<float>(view.pixelWidth), static_cast<float>(view.pixelHeight));
    RectFrame f;
    f.pivot = glm::vec2(0.0f);
    f.size = pixels / ScaleFactorFor(pixels);
    // The plane's size in the world where it just fills the view.
    const float distance = std::max(planeDistance, view.nearClip * 1.01f);
    // With a 60 degree field of view at distance 100 the plane is 2 × 100 × tan 30°, about 115.5
    // world units high. An orthographic view has the same height at any distance.
    const float worldHeight = view.orthographic ? 2.0f * view.orthographicSize
                                                : 2.0f * distance * std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float unit = worldHeight / f.size.y;  // world units per canvas unit
    // Read from right to left: scale canvas units to world units, move the bottom-left origin so
    // that the plane is centred, turn it with the camera, then place it ahead of the camera.
    const glm::mat4 canvasToWorld =
        glm::translate(glm::mat4(1.0f), view.position + view.Forward() * distance) * glm::mat4_cast(view.rotation) *
        glm::translate(glm::mat4(1.0f), {-f.size.x * unit * 0.5f, -worldHeight * 0.5f, 0.0f}) *
        glm::scale(glm::mat4(1.0f), {unit, unit, unit});
    // Clip space to pixels, keeping the depth: the frame stays invertible for hit tests.
    const glm::mat4 toPixels = glm::translate(glm::mat4(1.0f), {pixels.x * 0.5f, pixels.y * 0.5f, 0.0f}) *
                               glm::scale(glm::mat4(1.0f), {pixels.x * 0.5f, pixels.y * 0.5f, 1.0f});
    // The half-size shift in toPixels is applied before the perspective divide, so it grows with w
    // and comes out right after it: -1..1 becomes 0..pixels.
    f.localToScreen = toPixels * view.ViewProjection() * canvasToWorld;
    return f;
}

void Canvas::OnEnable() {
    Ui().Register(this);
}
void Canvas::OnDisable() {
    // Looked up without Ui(), because the service may no longer be there when the canvas is
    // switched off; then there is nothing to unregister from.
    if (auto* ui = GetWorld().GetService<UiService>()) ui->Unregister(this);
}

}  // namespace eng

#pragma once
// The root of a user-interface tree, drawn over the finished 3-D picture. Layout happens in canvas
// units of a reference resolution (1080 × 1920, a portrait phone); the scale factor maps them to
// the screen's pixels, so the same layout fits every window.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Camera;
class CameraComponent;
class UiService;

enum class enScreenMatch : uint8_t {
    MATCH_WIDTH_OR_HEIGHT,  // blends the width and height scales by matchWidthOrHeight (0 width, 1 height)
    EXPAND,                 // the smaller of the two: the whole reference area always fits on screen
    SHRINK,                 // the larger of the two: the reference area always covers the screen
};

enum class enCanvasRenderMode : uint8_t {
    SCREEN_SPACE_OVERLAY,  // drawn over the finished picture, on the whole screen
    // On a plane planeDistance in front of worldCamera, filling its view and drawn through its
    // projection (a canvas turned in depth shows perspective); without a camera, an overlay.
    // Drawn when its camera draws the window's picture, below every overlay canvas.
    SCREEN_SPACE_CAMERA,
};

class Canvas : public Component {
public:
    enCanvasRenderMode renderMode = enCanvasRenderMode::SCREEN_SPACE_OVERLAY;
    float planeDistance = 100.0f;  // world units in front of the camera
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    enScreenMatch screenMatch = enScreenMatch::EXPAND;
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;  // canvases draw in rising order, and the higher one takes the pointer first
    // The camera a camera canvas is drawn through and its events are measured with.
    Ref<CameraComponent> worldCamera;

    // The camera the canvas is drawn through now: worldCamera on a camera canvas, else null.
    CameraComponent* EventCamera() const;

    // Screen pixels per canvas unit for a screen of SCREEN pixels.
    float ScaleFactorFor(const glm::vec2& screen) const;
    float ScaleFactor() const { return ScaleFactorFor(ScreenSize()); }
    // The screen this canvas covers, in pixels: the drawing service's output size, or its camera's view.
    glm::vec2 ScreenSize() const;
    // The whole screen in canvas units, bottom-left corner at the origin; on a camera canvas,
    // mapped through the camera's projection.
    RectFrame RootFrame() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RectFrame CameraFrame(const Camera& view) const;

    // The world's UI service, found once: every rectangle placed under this canvas asks for the
    // screen size.
    UiService& Ui() const;
    mutable UiService* ui_ = nullptr;
};

}  // namespace eng

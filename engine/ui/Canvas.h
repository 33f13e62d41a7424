#pragma once
// The root of a user-interface tree, drawn over the finished 3-D picture. Layout happens in canvas
// units of a reference resolution (1080 × 1920, a portrait phone); the scale factor maps them to
// the screen's pixels, so the same layout fits every window.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class CameraComponent;
class UiService;

enum class enScreenMatch : uint8_t {
    MATCH_WIDTH_OR_HEIGHT,  // blends the width and height scales by matchWidthOrHeight (0 width, 1 height)
    EXPAND,                 // the smaller of the two: the whole reference area always fits on screen
    SHRINK,                 // the larger of the two: the reference area always covers the screen
};

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    enScreenMatch screenMatch = enScreenMatch::EXPAND;
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;  // canvases draw in rising order, and the higher one takes the pointer first
    // The camera whose screen the canvas's events are measured on; none for the screen overlay.
    Ref<CameraComponent> worldCamera;

    // Screen pixels per canvas unit for a screen of SCREEN pixels.
    float ScaleFactorFor(const glm::vec2& screen) const;
    float ScaleFactor() const { return ScaleFactorFor(ScreenSize()); }
    // The screen this canvas covers, in pixels (the drawing service's output size).
    glm::vec2 ScreenSize() const;
    // The whole screen in canvas units, bottom-left corner at the origin.
    RectFrame RootFrame() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The world's UI service, found once: every rectangle placed under this canvas asks for the
    // screen size.
    UiService& Ui() const;
    mutable UiService* ui_ = nullptr;
};

}  // namespace eng

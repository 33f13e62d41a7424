#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/CanvasWalk.h"

namespace eng {

void RaycastGraphics(std::span<Canvas* const> canvases, const glm::vec2& screen, std::vector<RaycastHit>& out) {
    out.clear();
    // Walk back to front and prepend by reversing at the end: the last drawn is the top-most.
    for (Canvas* canvas : canvases) {
        const CameraComponent* camera = canvas->EventCamera();
        ForEachGraphic(*canvas, [&](Graphic& graphic, const RectFrame& frame, const UiPaint& paint) {
            if (graphic.raycastTarget && paint.takesPointer && paint.Shows(screen) &&
                graphic.Raycast(frame, screen, camera))
                out.push_back({&graphic, canvas});
        });
    }
    std::reverse(out.begin(), out.end());
}

}  // namespace eng

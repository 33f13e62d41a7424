#pragma once
// Something drawn on a canvas inside its object's RectTransform: a colour, whether it takes the
// pointer (raycast target), and the screen quads it adds. Drawing order is the hierarchy order:
// parents before children, siblings in order, so later ones lie on top.

#include <glm/glm.hpp>

#include "engine/render/RenderQueue.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class RenderQueue;
class UiService;

// What the components above a graphic do to it: the tint of the tinting ones, and the screen
// rectangle the masks leave it (x, y min then max, pixels).
struct UiPaint {
    glm::vec4 tint{1.0f};
    glm::vec4 clip{-1e30f, -1e30f, 1e30f, 1e30f};
    bool clipped = false;
    bool takesPointer = true;  // false below a canvas group that lets the pointer through

    void ClipTo(const RectFrame& frame);
    bool Shows(const glm::vec2& screen) const {
        return screen.x >= clip.x && screen.y >= clip.y && screen.x <= clip.z && screen.y <= clip.w;
    }
};

struct UiDrawContext {
    RenderQueue& queue;
    UiService& ui;
    UiPaint paint;  // of the graphic being drawn

    // Adds a quad of the graphic being drawn, cut to the masks' rectangle: the part outside goes,
    // its picture cut with it. A quad that is not upright on the screen is kept whole or dropped.
    void Add(const ScreenQuad& quad);
};

// The screen quad of FRAME's local rectangle LO..HI, showing the picture from UV_BOTTOM_LEFT at its
// bottom-left corner to UV_TOP_RIGHT at its top-right. Inline: texts make one a glyph.
inline ScreenQuad FrameQuad(const RectFrame& frame, const glm::vec2& lo, const glm::vec2& hi,
                            const glm::vec2& uvBottomLeft = glm::vec2(0.0f, 1.0f),
                            const glm::vec2& uvTopRight = glm::vec2(1.0f, 0.0f)) {
    ScreenQuad q;
    q.corners[0] = frame.Point(lo);
    q.corners[1] = frame.Point({hi.x, lo.y});
    q.corners[2] = frame.Point(hi);
    q.corners[3] = frame.Point({lo.x, hi.y});
    q.uvs[0] = uvBottomLeft, q.uvs[1] = {uvTopRight.x, uvBottomLeft.y};
    q.uvs[2] = uvTopRight, q.uvs[3] = {uvBottomLeft.x, uvTopRight.y};
    return q;
}

class Graphic : public Component {
public:
    bool raycastTarget = true;

    glm::vec4 Color() const { return color; }
    // The colour as drawn: its own under the tints above it.
    glm::vec4 DrawColor(const UiDrawContext& context) const { return color * context.paint.tint; }
    virtual void SetColor(const glm::vec4& rgba) { color = rgba; }

    // The object's rectangle; a graphic without one is neither drawn nor hit.
    RectTransform* Rect() const;

    // Adds this graphic's quads for its rectangle at FRAME.
    virtual void Populate(UiDrawContext& context, const RectFrame& frame) = 0;
    // Whether the pointer at SCREEN hits this graphic; by default anywhere inside its rectangle.
    virtual bool Raycast(const RectFrame& frame, const glm::vec2& screen, const CameraComponent* camera) const;

protected:
    glm::vec4 color{1.0f};
};

}  // namespace eng

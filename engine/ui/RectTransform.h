#pragma once
// The rectangle of a user-interface object inside its parent's rectangle. The anchors are fractions
// of the parent's rectangle; the pivot is a fraction of this one and is the point the anchored
// position, rotation and scale act about. The hierarchy is the object's own transform hierarchy;
// the chain ends at the object that holds the Canvas, whose frame maps canvas units to screen pixels.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class CameraComponent;

// Where a rectangle sits: its local space (origin at the pivot, canvas units) mapped to screen
// pixels (origin bottom-left), and its size in local units. On a canvas drawn through a camera the
// mapping is that camera's projection, so it may be projective: points are divided by w.
struct RectFrame {
    glm::mat4 localToScreen{1.0f};
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};

    glm::vec2 Min() const { return -pivot * size; }  // bottom-left corner, local units
    glm::vec2 Max() const { return (glm::vec2(1.0f) - pivot) * size; }
    glm::vec2 Point(const glm::vec2& local) const {
        const glm::vec4 p = localToScreen * glm::vec4(local, 0.0f, 1.0f);
        return glm::vec2(p) / p.w;  // w is exactly 1 on a screen overlay
    }
    // Screen corners in the order bottom-left, bottom-right, top-right, top-left.
    void Corners(glm::vec2 out[4]) const;
    // Pixels per local unit along the rectangle's x axis (the canvas scale times any own scale).
    float PixelScale() const {
        if (!Projective()) return glm::length(glm::vec3(localToScreen[0]));
        return glm::length(Point({1.0f, 0.0f}) - Point({0.0f, 0.0f}));
    }
    bool Projective() const {
        return localToScreen[0][3] != 0.0f || localToScreen[1][3] != 0.0f || localToScreen[2][3] != 0.0f ||
               localToScreen[3][3] != 1.0f;
    }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec3 anchoredPosition{0.0f};  // pivot from the anchors' reference point; z is kept, not drawn
    glm::vec2 sizeDelta{100.0f};       // size beyond the anchors' span; the size itself with equal anchors
    glm::vec3 localScale{1.0f};
    glm::vec3 localEulerAngles{0.0f};  // degrees, relative to the parent's axes

    // Anchors and offsets in one call: the rectangle stretched over the anchors, inset by the offsets
    // of its bottom-left (offsetMin) and top-right (offsetMax) corners.
    void SetStretch(const glm::vec2& min, const glm::vec2& max, const glm::vec2& offsetMin = glm::vec2(0),
                    const glm::vec2& offsetMax = glm::vec2(0));
    // Anchors and pivot at one point of the parent, with a fixed size.
    void SetFixed(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& pivotAt = glm::vec2(0.5f));

    glm::vec3 LocalEulerAngles() const { return localEulerAngles; }
    void SetLocalEulerAngles(const glm::vec3& degrees) { localEulerAngles = degrees; }

    // The frame in screen pixels, walked up to the canvas. A rectangle outside any canvas measures
    // its parent as a zero-size frame at the screen origin.
    RectFrame Frame() const;
    // This rectangle's frame inside a known parent frame (the drawing walk passes it down).
    RectFrame FrameIn(const RectFrame& parent) const;
    glm::vec2 Size() const { return Frame().size; }

    // The pivot's screen position; setting it moves the anchored position (z is stored as given).
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& screen);
    void GetWorldCorners(glm::vec2 out[4]) const { Frame().Corners(out); }

    // The frame this one is laid out in: the parent's, or the canvas's whole screen.
    RectFrame ParentFrame() const;

private:
    // The pivot's place in PARENT with a zero anchored position, in the parent's local units; the
    // rectangle's size goes to SIZE.
    glm::vec2 PivotIn(const RectFrame& parent, glm::vec2& size) const;

    // The inverse of the parent frame the last placement was made in, and that frame.
    glm::mat4 toParentOf_{1.0f};
    glm::mat4 toParent_{1.0f};
    bool toParentKnown_ = false;
};

// The point of FRAME's plane under SCREEN, in the frame's local units (measured from the pivot).
// A frame on a screen overlay is looked at straight on; one on a camera's canvas through that
// camera, whose projection the frame carries (CAMERA, the canvas's camera, is then only checked
// for). False when the plane is seen edge-on or lies behind the ray.
bool ScreenPointToLocalPoint(const RectFrame& frame, const glm::vec2& screen, const CameraComponent* camera,
                             glm::vec2& local);
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                        const CameraComponent* camera, glm::vec2& local);
// Whether SCREEN falls inside the frame's rectangle (edges included).
bool RectangleContainsScreenPoint(const RectFrame& frame, const glm::vec2& screen, const CameraComponent* camera);

}  // namespace eng

#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/scene/CameraComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

// Where the local point P lands through M, summed in the order a matrix product sums a column, so
// that it is exactly the last column of M times a translation to P.
[[gnu::always_inline]] inline glm::vec4 Through(const glm::mat4& m, const glm::vec4& p) {
    return m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3] * p.w;
}

}  // namespace

void RectFrame::Corners(glm::vec2 out[4]) const {
    const glm::vec2 lo = Min(), hi = Max();
    out[0] = Point(lo);
    out[1] = Point({hi.x, lo.y});
    out[2] = Point(hi);
    out[3] = Point({lo.x, hi.y});
}

void RectTransform::SetStretch(const glm::vec2& min, const glm::vec2& max, const glm::vec2& offsetMin,
                               const glm::vec2& offsetMax) {
    anchorMin = min;
    anchorMax = max;
    // The pivot point sits at pivot-fraction between the two offset corners.
    sizeDelta = offsetMax - offsetMin;
    const glm::vec2 p = offsetMin + sizeDelta * pivot;
    anchoredPosition = {p.x, p.y, anchoredPosition.z};
}

void RectTransform::SetFixed(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    sizeDelta = size;
    anchoredPosition = {0.0f, 0.0f, anchoredPosition.z};
}

RectFrame RectTransform::ParentFrame() const {
    if (const Transform* parent = GetTransform().Parent()) {
        if (const Canvas* canvas = parent->Object().GetComponent<Canvas>()) return canvas->RootFrame();
        // The parent's Frame(), without asking its object for a canvas again.
        if (const RectTransform* rect = parent->Object().GetComponent<RectTransform>())
            return rect->FrameIn(rect->ParentFrame());
    }
    RectFrame outside;  // no UI parent: a zero-size frame at the screen origin
    outside.size = glm::vec2(0.0f);
    outside.pivot = glm::vec2(0.0f);
    return outside;
}

RectFrame RectTransform::Frame() const {
    if (const Canvas* canvas = Object().GetComponent<Canvas>()) return canvas->RootFrame();
    return FrameIn(ParentFrame());
}

glm::vec2 RectTransform::PivotIn(const RectFrame& parent, glm::vec2& size) const {
    const glm::vec2 lo = parent.Min() + anchorMin * parent.size;
    const glm::vec2 hi = parent.Min() + anchorMax * parent.size;
    size = (hi - lo) + sizeDelta;
    return lo + (hi - lo) * pivot;
}

RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
    RectFrame f;
    f.pivot = pivot;
    const glm::vec2 at = PivotIn(parent, f.size) + glm::vec2(anchoredPosition);
    if (localEulerAngles == glm::vec3(0.0f) && localScale == glm::vec3(1.0f)) {
        // Most rectangles neither turn nor scale: the parent's axes, moved to the pivot (what the
        // product below comes to, without building it).
        f.localToScreen = parent.localToScreen;
        f.localToScreen[3] = Through(parent.localToScreen, {at.x, at.y, anchoredPosition.z, 1.0f});
        return f;
    }
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), {at.x, at.y, anchoredPosition.z}) *
                            glm::mat4_cast(Transform::FromEuler(localEulerAngles)) *
                            glm::scale(glm::mat4(1.0f), localScale);
    f.localToScreen = parent.localToScreen * local;
    return f;
}

glm::vec3 RectTransform::Position() const {
    return glm::vec3(Frame().localToScreen[3]);
}

void RectTransform::SetPosition(const glm::vec3& screen) {
    if (Object().GetComponent<Canvas>()) return;  // the canvas covers the screen by definition
    // Where the pivot goes with a zero anchored position; the difference in parent units is the offset.
    const RectFrame parentFrame = ParentFrame();
    glm::vec2 size;
    const glm::vec2 at = PivotIn(parentFrame, size);
    const glm::vec3 base = glm::vec3(Through(parentFrame.localToScreen, {at.x, at.y, 0.0f, 1.0f}));
    // A rectangle mostly moves within the same parent frame from one placement to the next.
    if (!toParentKnown_ || std::memcmp(&parentFrame.localToScreen, &toParentOf_, sizeof toParentOf_) != 0) {
        toParentOf_ = parentFrame.localToScreen;
        toParent_ = glm::inverse(parentFrame.localToScreen);
        toParentKnown_ = true;
    }
    const glm::vec3 offset = glm::vec3(toParent_ * glm::vec4(screen - base, 0.0f));
    if (std::isfinite(offset.x) && std::isfinite(offset.y)) anchoredPosition = offset;
}

bool ScreenPointToLocalPoint(const RectFrame& frame, const glm::vec2& screen, const CameraComponent* camera,
                             glm::vec2& local) {
    const glm::mat4 toLocal = glm::inverse(frame.localToScreen);
    glm::vec3 o, d;
    if (frame.Projective()) {
        // The pixel's ray through the camera: two depths of the pixel taken back to local space.
        const glm::vec4 nearer = toLocal * glm::vec4(screen, -1.0f, 1.0f);
        const glm::vec4 farther = toLocal * glm::vec4(screen, 1.0f, 1.0f);
        if (!(nearer.w > 0.0f) || !(farther.w > 0.0f)) return false;
        o = glm::vec3(nearer) / nearer.w;
        d = glm::vec3(farther) / farther.w - o;
    } else if (camera) {
        // A flat frame with a camera: the ray comes from that camera in the frame's own space.
        const Ray ray = camera->ScreenPointToRay(screen);
        o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
        d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    } else {
        o = glm::vec3(toLocal * glm::vec4(screen.x, screen.y, -1.0f, 1.0f));
        d = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    }
    if (!std::isfinite(o.x) || std::abs(d.z) < 1e-6f) return false;  // no area, or seen edge-on
    const float t = -o.z / d.z;
    if ((camera || frame.Projective()) && t < 0.0f) return false;  // behind the camera
    local = glm::vec2(o + d * t);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                        const CameraComponent* camera, glm::vec2& local) {
    return ScreenPointToLocalPoint(rect.Frame(), screen, camera, local);
}

bool RectangleContainsScreenPoint(const RectFrame& frame, const glm::vec2& screen, const CameraComponent* camera) {
    glm::vec2 p;
    if (!ScreenPointToLocalPoint(frame, screen, camera, p)) return false;
    const glm::vec2 lo = frame.Min(), hi = frame.Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace eng

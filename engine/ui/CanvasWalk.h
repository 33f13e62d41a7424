#pragma once
// Visits a canvas's graphics in drawing order with their frames, computing each frame once from
// its parent's, with the tint of the tinting components above and on each graphic's object. An
// inactive object is skipped with everything below it, a disabled graphic hides only itself, and
// an object without a RectTransform ends its branch.

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SubtreeTint.h"

namespace eng::canvas_walk {

template <class Fn>
void Visit(SceneObject& object, const RectFrame& frame, glm::vec4 tint, Fn& fn) {
    for (const auto& component : object.Components()) {
        auto* own = dynamic_cast<const SubtreeTint*>(component.get());
        if (own && own->Enabled()) tint *= own->Tint();
    }
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->Enabled()) fn(*graphic, frame, tint);
    }
    const Transform& t = object.transform;
    for (int i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.GetChild(i)->Object();
        if (!child.ActiveInHierarchy() || child.IsBeingDestroyed()) continue;
        const RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect) Visit(child, rect->FrameIn(frame), tint, fn);
    }
}

}  // namespace eng::canvas_walk

namespace eng {

// FN(Graphic&, const RectFrame&, const glm::vec4& tint) for every drawn graphic of CANVAS, back to
// front.
template <class Fn>
void ForEachGraphic(const Canvas& canvas, Fn fn) {
    if (!canvas.IsActiveAndEnabled()) return;
    canvas_walk::Visit(canvas.Object(), canvas.RootFrame(), glm::vec4(1.0f), fn);
}

}  // namespace eng

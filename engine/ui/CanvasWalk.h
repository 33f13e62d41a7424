#pragma once
// Visits a canvas's graphics in drawing order with their frames, computing each frame once from
// its parent's, with the tint of the tinting components above and on each graphic's object and
// the clip of the masks above it. An inactive object is skipped with everything below it, a
// disabled graphic hides only itself, and an object without a RectTransform ends its branch.

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SubtreeTint.h"

namespace eng::canvas_walk {

template <class Fn>
void Visit(SceneObject& object, const RectFrame& frame, UiPaint paint, Fn& fn) {
    // Casts by the component's kind, remembered: the walk asks every component of every object
    // each frame.
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* own = ComponentCast<SubtreeTint>::From(component.get())) paint.tint *= own->Tint();
        if (auto* group = ComponentCast<CanvasGroup>::From(component.get()); group && !group->blocksRaycasts)
            paint.takesPointer = false;
        if (ComponentCast<RectMask>::From(component.get())) paint.ClipTo(frame);
    }
    for (const auto& component : object.Components()) {
        auto* graphic = ComponentCast<Graphic>::From(component.get());
        if (graphic && graphic->Enabled()) fn(*graphic, frame, paint);
    }
    const Transform& t = object.transform;
    for (int i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.GetChild(i)->Object();
        if (!child.ActiveInHierarchy() || child.IsBeingDestroyed()) continue;
        const RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect) Visit(child, rect->FrameIn(frame), paint, fn);
    }
}

}  // namespace eng::canvas_walk

namespace eng {

// FN(Graphic&, const RectFrame&, const UiPaint&) for every drawn graphic of CANVAS, back to front.
template <class Fn>
void ForEachGraphic(const Canvas& canvas, Fn fn) {
    if (!canvas.IsActiveAndEnabled()) return;
    canvas_walk::Visit(canvas.Object(), canvas.RootFrame(), UiPaint{}, fn);
}

}  // namespace eng

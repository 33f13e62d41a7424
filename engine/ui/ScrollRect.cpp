/*
 * Scrolls a content rectangle behind a view by dragging, and lets it coast after release. A drag's
 * beginning records where pointer and content were, and each later drag event places the content
 * from that record. The late frame step measures speed while dragging and spends it afterwards.
 * Every move goes through MoveContentTo, which applies the axis locks and the clamp and reports
 * real changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace eng {

// Falls back to this object's own rectangle; the result can still be null, so callers check it.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Gives the pointer in the view's units, which stay put while the content moves. It does not test
// the view's edges, so a drag may continue outside them.
bool ScrollRect::PointerInView(const PointerEventData& data, glm::vec2& local) const {
    const RectTransform* view = View();
    return view && ScreenPointToLocalPoint(view->Frame(), data.position, data.pressEventCamera, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    // From the press, not from where the drag threshold was passed: the content stays under the finger.
    PointerEventData pressed = data;
    pressed.position = data.pressPosition;
    if (c && PointerInView(pressed, pointerStart_)) {
        dragging_ = true;
        // Resetting the last position and the speed stops any coasting and keeps earlier movement
        // out of the new measurement.
        contentStart_ = lastPosition_ = glm::vec2(c->anchoredPosition);
        velocity = glm::vec2(0.0f);
    }
    // Passed on whether or not this object took the drag.
    PassDragUp(Object(), enDragPhase::BEGIN, data);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    glm::vec2 local;
    // Measured from the start rather than added up: a pointer going from 20 to 50 puts the content
    // 30 past its start. After overshooting a clamped edge, the pointer must come back by the
    // excess before the content moves.
    if (dragging_ && PointerInView(data, local)) MoveContentTo(contentStart_ + (local - pointerStart_));
    PassDragUp(Object(), enDragPhase::DRAG, data);
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    // The speed is kept, for OnLateFrame to coast with.
    dragging_ = false;
    PassDragUp(Object(), enDragPhase::END, data);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = glm::vec2(0.0f);
}

glm::vec2 ScrollRect::Clamped(glm::vec2 position) const {
    const RectTransform* c = content.Get();
    const RectTransform* view = View();
    if (movementType != enScrollMovement::CLAMPED || !c || !view) return position;
    // Bounds in the view's units: the content's corners move with its anchored position.
    const glm::mat4 toView = glm::inverse(view->Frame().localToScreen);
    const RectFrame cf = c->Frame();
    // View and content share the same projection, which cancels in this product, so no division by
    // w is needed.
    const glm::vec2 lo = glm::vec2(toView * cf.localToScreen * glm::vec4(cf.Min(), 0.0f, 1.0f));
    const glm::vec2 hi = glm::vec2(toView * cf.localToScreen * glm::vec4(cf.Max(), 0.0f, 1.0f));
    const RectFrame vf = view->Frame();
    const glm::vec2 shift = position - glm::vec2(c->anchoredPosition);
    for (int axis = 0; axis < 2; ++axis) {
        const float min = lo[axis] + shift[axis], max = hi[axis] + shift[axis];
        const float viewMin = vf.Min()[axis], viewMax = vf.Max()[axis];
        float fix = 0.0f;
        // Example: a view from -50 to 50 and content from -250 to 50, shifted by -20, gives a max
        // of 30, so the fix is +20 and the move is undone.
        if (max - min >= viewMax - viewMin) {  // larger than the view: no gap at either edge
            if (min > viewMin) fix = viewMin - min;
            if (max < viewMax) fix = viewMax - max;
        } else {  // smaller: stays inside
            if (min < viewMin) fix = viewMin - min;
            if (max > viewMax) fix = viewMax - max;
        }
        position[axis] += fix;
    }
    return position;
}

void ScrollRect::MoveContentTo(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const glm::vec2 now(c->anchoredPosition);
    // Locks come before the clamp, which may still pull a locked axis back into bounds.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    position = Clamped(position);
    // Pushing against an edge changes nothing, so listeners are not called.
    if (position == now) return;
    c->anchoredPosition.x = position.x;
    c->anchoredPosition.y = position.y;
    onValueChanged.Invoke(position);
}

void ScrollRect::OnLateFrame() {
    RectTransform* c = content.Get();
    const float dt = Time::UnscaledDeltaTime();
    // A zero step would divide by zero in the speed below.
    if (!c || !(dt > 0.0f)) return;
    const glm::vec2 position(c->anchoredPosition);
    if (dragging_) {
        // The drag's speed, smoothed over the last few frames so one jittery move does not throw.
        const glm::vec2 measured = (position - lastPosition_) / dt;
        // A 0.02 s frame gives the new sample a weight of 0.2; from 0.1 s up it replaces the old
        // speed. Holding still before release lets the speed die away.
        velocity = glm::mix(velocity, measured, std::min(dt * 10.0f, 1.0f));
    } else if (!inertia) {
        velocity = glm::vec2(0.0f);
    } else if (velocity != glm::vec2(0.0f)) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25 over
        // half a second keeps 0.5.
        const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        for (int axis = 0; axis < 2; ++axis) {
            velocity[axis] *= keep;
            // Decay alone only approaches zero, so slow movement is cut off here.
            if (std::abs(velocity[axis]) < STOP_SPEED) velocity[axis] = 0.0f;
        }
        if (!horizontal) velocity.x = 0.0f;
        if (!vertical) velocity.y = 0.0f;
        MoveContentTo(position + velocity * dt);
        // Against a clamped edge the content stops on that axis.
        const glm::vec2 moved(c->anchoredPosition);
        for (int axis = 0; axis < 2; ++axis)
            if (moved[axis] == position[axis]) velocity[axis] = 0.0f;
    }
    // Updated while coasting and resting too, so the next measurement starts from the current
    // place.
    lastPosition_ = glm::vec2(c->anchoredPosition);
}

}  // namespace eng

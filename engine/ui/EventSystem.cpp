/*
 * Turns raw pointer events into press, click, drag and drop calls on the objects under the
 * pointer. Each held pointer occupies one slot from Press to Release, and the slot keeps the
 * targets chosen at the press, so later moves go to the same object wherever the pointer is.
 * Targets are found by climbing from the hit object to the nearest ancestor that listens. A
 * release first finishes the movement, then sends up, then either click or drop and end of drag,
 * and frees the slot last.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

// The first object from OBJECT up through its parents with an enabled component implementing H.
template <class H>
SceneObject* HandlerObject(SceneObject* object) {
    // The search includes the starting object itself, and a null start gives null, so a miss of
    // the raycast needs no special case.
    for (; object; object = object->transform.Parent() ? &object->transform.Parent()->Object() : nullptr) {
        for (const auto& c : object->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return object;
    }
    return nullptr;
}

// Calls CALL on every enabled handler H of OBJECT (several components may listen).
template <class H, class Call>
void Send(const Ref<SceneObject>& target, Call call) {
    SceneObject* object = target.Get();
    if (!object) return;
    // Indexing, not iterating: a handler may add components to its object.
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<H*>(c)) call(*handler);
    }
}

SceneObject* ParentOf(SceneObject& object) {
    return object.transform.Parent() ? &object.transform.Parent()->Object() : nullptr;
}

}  // namespace

void PassDragUp(SceneObject& from, enDragPhase phase, const PointerEventData& data) {
    // Starting at the parent keeps the call from coming back to the object that passes it on. Each
    // phase searches afresh for its own interface, so the three phases may reach different
    // ancestors.
    SceneObject* parent = ParentOf(from);
    switch (phase) {
        case enDragPhase::BEGIN:
            Send<IBeginDragHandler>(HandlerObject<IBeginDragHandler>(parent),
                                    [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            break;
        case enDragPhase::DRAG:
            Send<IDragHandler>(HandlerObject<IDragHandler>(parent), [&](IDragHandler& h) { h.OnDrag(data); });
            break;
        case enDragPhase::END:
            Send<IEndDragHandler>(HandlerObject<IEndDragHandler>(parent),
                                  [&](IEndDragHandler& h) { h.OnEndDrag(data); });
            break;
    }
}

EventSystem::Slot* EventSystem::Find(int pointerId) {
    for (Slot& s : slots_)
        if (s.pressed && s.data.pointerId == pointerId) return &s;
    return nullptr;
}

const PointerEventData* EventSystem::Pressed(int pointerId) const {
    for (const Slot& s : slots_)
        if (s.pressed && s.data.pointerId == pointerId) return &s.data;
    return nullptr;
}

void EventSystem::Reset() {
    for (Slot& s : slots_) s = Slot{};
}

void EventSystem::HitUnder(PointerEventData& data, std::span<Canvas* const> canvases) {
    // The hit list is shared by all pointers and refilled here; Press reads its first entry
    // straight afterwards, before any handler runs.
    RaycastGraphics(canvases, data.position, hits_);
    data.hitObject = hits_.empty() ? nullptr : &hits_.front().graphic->Object();
}

void EventSystem::Process(std::span<const PointerEvent> events, std::span<Canvas* const> canvases) {
    for (const PointerEvent& e : events) {
        Slot* slot = Find(e.pointerId);
        switch (e.phase) {
            case enPointerPhase::DOWN:
                if (slot) Release(*slot, e, canvases);  // a lost release: end the old press first
                // With every slot taken the press is dropped, and that pointer's later moves and
                // release find no slot and are ignored.
                for (Slot& s : slots_) {
                    if (s.pressed) continue;
                    Press(s, e, canvases);
                    break;
                }
                break;
            case enPointerPhase::MOVE:
                if (slot) Move(*slot, e.position);  // a mouse moving with no button held hovers: nothing to do
                break;
            case enPointerPhase::UP:
                if (slot) Release(*slot, e, canvases);
                break;
        }
    }
}

void EventSystem::Press(Slot& slot, const PointerEvent& event, std::span<Canvas* const> canvases) {
    slot = Slot{};
    slot.pressed = true;
    PointerEventData& d = slot.data;
    d.pointerId = event.pointerId;
    d.position = d.pressPosition = event.position;
    HitUnder(d, canvases);
    if (!hits_.empty()) d.pressEventCamera = hits_.front().canvas->EventCamera();
    SceneObject* hit = d.hitObject.Get();
    slot.clickTarget = HandlerObject<IPointerClickHandler>(hit);
    SceneObject* press = HandlerObject<IPointerDownHandler>(hit);
    // Without a down handler the click target stands in as the pressed object. It gets no down
    // call, but Release still sends it the up call.
    d.pointerPress = press ? press : slot.clickTarget.Get();
    // The drag target is chosen by IDragHandler alone; begin and end of a drag are sent to that
    // same object, not searched for separately.
    d.pointerDrag = HandlerObject<IDragHandler>(hit);
    if (press) Send<IPointerDownHandler>(d.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(Slot& slot, const glm::vec2& position) {
    PointerEventData& d = slot.data;
    d.delta = position - d.position;
    if (d.delta == glm::vec2(0.0f)) return;
    d.position = position;
    // Kept apart because Release zeroes the delta before the up call but still reports the last
    // real step to the drop and end handlers.
    slot.lastMove = d.delta;
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        // Measured from the press, not from the last move: with a threshold of 10, two steps of 6
        // in one direction start the drag on the second. That same move sends the begin call and
        // then the first drag call.
        if (glm::length(position - d.pressPosition) < dragThreshold) return;
        d.dragging = true;
        Send<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    Send<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Slot& slot, const PointerEvent& event, std::span<Canvas* const> canvases) {
    Move(slot, event.position);  // a release away from the last reported spot drags there first
    PointerEventData& d = slot.data;
    d.delta = glm::vec2(0.0f);
    // Sent wherever the pointer now is, so a pressed object learns of the release even when no
    // click follows.
    Send<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A press that became a drag (a swipe over a scroll view's buttons) is no tap.
    if (slot.clickTarget && !d.dragging) {
        HitUnder(d, canvases);
        // The handlers are compared, not the hit graphics: pressing a button's label and releasing
        // on its background still counts as a click.
        if (HandlerObject<IPointerClickHandler>(d.hitObject.Get()) == slot.clickTarget.Get())
            Send<IPointerClickHandler>(slot.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        d.delta = slot.lastMove;
        // The drop goes to what lies under the pointer now, while the end call goes to the object
        // dragged since the press; the drop comes first.
        HitUnder(d, canvases);
        Send<IDropHandler>(HandlerObject<IDropHandler>(d.hitObject.Get()), [&](IDropHandler& h) { h.OnDrop(d); });
        Send<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Cleared last, because the handlers above are given a reference to this slot's data.
    slot = Slot{};
}

}  // namespace eng

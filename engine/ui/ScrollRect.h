#pragma once
// A scroll view: dragging inside it moves its content (a RectTransform, usually a child of the
// view) with the pointer; let go, the content keeps the drag's velocity and slows down with
// inertia until it stops. Only the axes switched on move (horizontal by default). The drag's
// begin, moves and end are also handed on to the nearest handlers above the view, so a swipe
// area around it still hears them; a drop goes where the pointer is released, as always.
//
// The velocity is measured and spent on real time, once a frame after the frame hooks, so code
// may read it, zero it, or switch inertia off from its own hooks.

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng {

enum class enScrollMovement : uint8_t {
    UNRESTRICTED,  // the content goes wherever it is dragged or thrown
    CLAMPED,       // the content's edges stay outside the view's (a smaller content stays inside it)
};

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the view's own rectangle when none is set
    bool horizontal = true;
    bool vertical = false;
    enScrollMovement movementType = enScrollMovement::UNRESTRICTED;
    bool inertia = true;
    // The part of the velocity that is left after one second of coasting.
    float decelerationRate = 0.135f;
    // Canvas units per second along each axis; set it to throw the content, zero it to stop.
    glm::vec2 velocity{0.0f};
    UiEvent<glm::vec2> onValueChanged;  // with the content's anchored position, when it moves

    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity = glm::vec2(0.0f); }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnLateFrame() override;
    void OnDisable() override;

    // Below this speed a coasting content stops.
    static constexpr float STOP_SPEED = 1.0f;

private:
    RectTransform* View() const;
    // The pointer in the view's local units, or false when it is off the view's plane.
    bool PointerInView(const PointerEventData& data, glm::vec2& local) const;
    // Moves the content to POSITION on the axes that scroll, within the movement's bounds.
    void MoveContentTo(glm::vec2 position);
    glm::vec2 Clamped(glm::vec2 position) const;

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};  // view units, where the drag began
    glm::vec2 contentStart_{0.0f};  // the content's anchored position then
    glm::vec2 lastPosition_{0.0f};  // at the previous frame, for the drag's velocity
};

}  // namespace eng

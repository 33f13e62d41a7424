#pragma once
// What a pointer handler learns about one press of a mouse button or a finger. Positions are
// screen pixels with the origin at the bottom-left.

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace eng {

class CameraComponent;
class SceneObject;

struct PointerEventData {
    int pointerId = -1;                                 // -1 the mouse, otherwise the finger's id
    glm::vec2 position{0.0f};                           // now
    glm::vec2 delta{0.0f};                              // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};                      // where the press began
    const CameraComponent* pressEventCamera = nullptr;  // the pressed canvas's camera; null on the overlay
    Ref<SceneObject> pointerPress;                      // object that took the press
    Ref<SceneObject> pointerDrag;                       // object that takes the drags
    Ref<SceneObject> hitObject;                         // top-most target under the pointer at this event
    bool dragging = false;                              // moved past the drag threshold since the press
};

// Handlers a component implements to hear the event system. Each event goes to the first object,
// from the one hit upwards through its parents, that has a handler for it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// Released over the object that took the press, without having become a drag.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
// A drag released over this object (found from the object under the pointer upwards), before the
// dragged object hears the drag end. Its delta is the pointer's last movement.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& data) = 0;
};

}  // namespace eng

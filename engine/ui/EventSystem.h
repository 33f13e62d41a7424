#pragma once
// Turns the frame's pointer events (mouse and fingers alike) into presses, drags and releases on
// the user interface. A press goes to the top-most raycast target under the pointer; its drags
// and its release go to the objects that took the press, wherever the pointer moves meanwhile.
// A release over the pressed object clicks it, unless the press had become a drag.
// Several fingers are followed at once, each by its own id.

#include <array>
#include <span>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Canvas;
class SceneObject;

enum class enDragPhase : uint8_t { BEGIN, DRAG, END };

// Hands a drag event on to the nearest object above FROM (its parent first) with a handler for
// it: a control that takes drags (a scroll view) lets the area it lies in hear them too.
void PassDragUp(SceneObject& from, enDragPhase phase, const PointerEventData& data);

class EventSystem {
public:
    static constexpr int MAX_POINTERS = 10;  // a further finger is ignored until one lifts

    // Pixels a pressed pointer must travel before its drag begins, so a shaky tap stays a tap.
    float dragThreshold = 10.0f;

    // Handles EVENTS in order against CANVASES (in drawing order).
    void Process(std::span<const PointerEvent> events, std::span<Canvas* const> canvases);
    // The pressed pointer's data, or null when that pointer is not pressed.
    const PointerEventData* Pressed(int pointerId) const;
    // Forgets every press without telling anyone (the scene they pointed into is gone).
    void Reset();

private:
    struct Slot {
        bool pressed = false;
        PointerEventData data;
        Ref<SceneObject> clickTarget;
        glm::vec2 lastMove{0.0f};  // the pointer's last movement, which a drop reports
    };

    Slot* Find(int pointerId);
    void Press(Slot& slot, const PointerEvent& event, std::span<Canvas* const> canvases);
    void Move(Slot& slot, const glm::vec2& position);
    void Release(Slot& slot, const PointerEvent& event, std::span<Canvas* const> canvases);
    void HitUnder(PointerEventData& data, std::span<Canvas* const> canvases);

    std::array<Slot, MAX_POINTERS> slots_{};
    std::vector<RaycastHit> hits_;  // reused by every ray cast
};

}  // namespace eng

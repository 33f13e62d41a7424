/*
 * Translates one poll's batch of window events into calls on the engine's Input state. Apply takes
 * the events in arrival order: keys, text and pointers are passed on at once, while direction keys
 * and stick travel are first recorded in members. Those members persist between calls, so a key
 * held over several polls needs no new event. UpdateAxes runs once after the loop, even for an
 * empty batch, and turns them into the two axis values.
 */
#include "engine/window/WindowInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace eng {

namespace {

enKey KeyOf(enScancode code) {
    switch (code) {
        case enScancode::SPACE:
            return enKey::SPACE;
        case enScancode::ESCAPE:
            return enKey::ESCAPE;
        case enScancode::RETURN:
            return enKey::ENTER;
        case enScancode::BACKSPACE:
            return enKey::BACKSPACE;
        case enScancode::F11:
            return enKey::F11;
        case enScancode::LEFT:
            return enKey::LEFT;
        case enScancode::RIGHT:
            return enKey::RIGHT;
        case enScancode::UP:
            return enKey::UP;
        case enScancode::DOWN:
            return enKey::DOWN;
        case enScancode::A:
            return enKey::A;
        case enScancode::D:
            return enKey::D;
        case enScancode::G:
            return enKey::G;
        case enScancode::J:
            return enKey::J;
        case enScancode::L:
            return enKey::L;
        case enScancode::S:
            return enKey::S;
        case enScancode::W:
            return enKey::W;
        default:
            return enKey::NONE;
    }
}

// The editing key a key press means to a focused text field, or false.
bool EditKeyOf(const WindowEvent& e, enEditKey& key) {
    switch (e.key) {
        case enScancode::LEFT:
            return key = enEditKey::LEFT, true;
        case enScancode::RIGHT:
            return key = enEditKey::RIGHT, true;
        case enScancode::HOME:
            return key = enEditKey::HOME, true;
        case enScancode::END:
            return key = enEditKey::END, true;
        case enScancode::BACKSPACE:
            return key = enEditKey::BACKSPACE, true;
        case enScancode::DELETE:
            return key = enEditKey::DELETE, true;
        case enScancode::RETURN:
            return key = enEditKey::ENTER, true;
        case enScancode::ESCAPE:
            return key = enEditKey::ESCAPE, true;
        case enScancode::A:
            // Letters count as editing keys only with ctrl held; a plain A returns false and
            // leaves key unset, so callers must check the result first.
            return e.ctrl && (key = enEditKey::SELECT_ALL, true);
        case enScancode::C:
            return e.ctrl && (key = enEditKey::COPY, true);
        case enScancode::X:
            return e.ctrl && (key = enEditKey::CUT, true);
        case enScancode::V:
            return e.ctrl && (key = enEditKey::PASTE, true);
        default:
            return false;
    }
}

// Rescales the travel past the dead zone to the full range, so output grows from 0 at the edge
// instead of jumping to 0.2. For -0.6, (0.6 - 0.2) / 0.8 gives 0.5 and copysign restores the sign:
// -0.5.
float DeadZone(float v) {
    const float a = std::fabs(v);
    if (a < WindowInput::STICK_DEAD_ZONE) return 0;
    return std::copysign((a - WindowInput::STICK_DEAD_ZONE) / (1 - WindowInput::STICK_DEAD_ZONE), v);
}

}  // namespace

void WindowInput::Apply(std::span<const WindowEvent> events, int windowHeight, float pixelScale) {
    for (const WindowEvent& e : events) {
        switch (e.type) {
            case enWindowEventType::KEY_DOWN:
            case enWindowEventType::KEY_UP: {
                const bool pressed = e.type == enWindowEventType::KEY_DOWN;
                if (pressed && Input::TextEntryActive()) {
                    // Typing goes to the focused field alone (repeats included); releases still
                    // reach the game below, so no key stays held.
                    enEditKey edit;
                    if (EditKeyOf(e, edit)) Input::PushEditKey(edit, e.shift);
                    // Leaves even when the press was no editing key, so a press made while typing
                    // never sets a held state or moves an axis.
                    break;
                }
                const enKey key = KeyOf(e.key);
                if (key == enKey::NONE) break;
                // Auto-repeats arrive as KEY_DOWN too and must not count as new presses.
                if (pressed && !e.repeat) Input::PressKey(key);
                Input::SetKeyHeld(key, pressed);
                if (key == enKey::LEFT || key == enKey::A) left_ = pressed;
                if (key == enKey::RIGHT || key == enKey::D) right_ = pressed;
                if (key == enKey::UP || key == enKey::W) up_ = pressed;
                if (key == enKey::DOWN || key == enKey::S) down_ = pressed;
                break;
            }
            case enWindowEventType::TEXT_INPUT:
                Input::PushText(e.text);
                break;
            case enWindowEventType::TEXT_EDITING:
                Input::PushComposition(e.text);
                break;
            case enWindowEventType::POINTER_DOWN:
            case enWindowEventType::POINTER_MOVE:
            case enWindowEventType::POINTER_UP: {
                PointerEvent p;
                p.phase = e.type == enWindowEventType::POINTER_DOWN ? enPointerPhase::DOWN
                          : e.type == enWindowEventType::POINTER_UP ? enPointerPhase::UP
                                                                    : enPointerPhase::MOVE;
                // The mask keeps the low 31 bits of a finger id, so the result is never negative
                // and can't collide with the mouse's -1.
                p.pointerId = e.pointer.touch ? static_cast<int>(e.pointer.id & 0x7fffffff) : -1;
                // Flips before scaling, since windowHeight is in window pixels: y 100 in a 960
                // high window at scale 2 becomes (960 - 100) * 2 = 1720.
                p.position = glm::vec2(e.pointer.x, static_cast<float>(windowHeight) - e.pointer.y) * pixelScale;
                Input::PushPointer(p);
                break;
            }
            case enWindowEventType::PAD_AXIS:
                if (e.pad.axis == enPadAxis::LEFT_X || e.pad.axis == enPadAxis::LEFT_Y) {
                    // When another pad takes over, both axes are cleared: this event brings only
                    // one, and the other would keep the former pad's value.
                    if (stickDevice_ != e.pad.device) stickX_ = stickY_ = 0;
                    stickDevice_ = e.pad.device;
                    (e.pad.axis == enPadAxis::LEFT_X ? stickX_ : stickY_) = DeadZone(e.pad.value);
                }
                break;
            case enWindowEventType::PAD_REMOVED:
                // Without this reset the axes would stay at the removed pad's last stick position.
                if (e.pad.device == stickDevice_) stickX_ = stickY_ = 0, stickDevice_ = -1;
                break;
            default:
                break;
        }
    }
    UpdateAxes();
}

void WindowInput::UpdateAxes() {
    // Keys win over the stick while any is held; the stick's y grows downwards, the axis upwards.
    const float keysX = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    const float keysY = (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f);
    // A held direction silences the stick on both axes: with only right held, Vertical is 0
    // whatever stickY_ holds. Left and right together cancel to 0 and still win.
    const bool keys = left_ || right_ || up_ || down_;
    Input::SetAxis("Horizontal", keys ? keysX : stickX_);
    Input::SetAxis("Vertical", keys ? keysY : -stickY_);
}

}  // namespace eng

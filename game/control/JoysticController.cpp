/*
 * Turns touches into an input vector. A press centres the background under the finger, each drag
 * measures the finger within it and stores the result, and a release zeroes it; the axis getters
 * read what is stored.
 */
#include "game/control/JoysticController.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"

namespace game {

std::optional<glm::vec3> JoystickDragVector(const glm::vec2& local, const glm::vec2& size) {
    // The negated comparisons also reject NaN sizes.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return std::nullopt;
    const float u = local.x / size.x;
    const float v = local.y / size.y;
    glm::vec3 input(2.0f * u + 1.0f, 0.0f, 2.0f * v - 1.0f);
    // On a 200 by 200 background, local (0, 200) gives (1, 0, 1), cut to about (0.71, 0, 0.71);
    // local (-100, 100), the centre, gives zero.
    if (glm::dot(input, input) > 1.0f) input = glm::normalize(input);
    return input;
}

float JoysticController::Horizontal() const {
    return _inputVector.x != 0.0f ? _inputVector.x : eng::Input::GetAxis("Horizontal");
}

float JoysticController::Vertical() const {
    return _inputVector.z != 0.0f ? _inputVector.z : eng::Input::GetAxis("Vertical");
}

void JoysticController::OnStart() {
    if (!Instance) Instance = this;
}

void JoysticController::OnPointerDown(const eng::PointerEventData& pointer) {
    eng::RectTransform* rect = ImgBg ? ImgBg->Rect() : nullptr;
    if (!rect) return;
    // The background's centre goes under the finger, where the input is zero: with its pivot there
    // (a corner), the slightest move after a press would steer at full speed toward that corner.
    rect->SetPosition({pointer.position.x, pointer.position.y, 0.0f});
    // Read after the first move, so the centre is the new one. With the pointer at (300, 200) and
    // the centre at (200, 300), the pivot goes to (400, 100), which puts the centre on the
    // pointer.
    const eng::RectFrame frame = rect->Frame();
    const glm::vec2 centre = frame.Point((frame.Min() + frame.Max()) * 0.5f);
    const glm::vec2 shifted = pointer.position + (pointer.position - centre);
    rect->SetPosition({shifted.x, shifted.y, 0.0f});
}

void JoysticController::OnDrag(const eng::PointerEventData& pointer) {
    eng::RectTransform* rect = ImgBg ? ImgBg->Rect() : nullptr;
    if (!rect) return;
    const eng::RectFrame frame = rect->Frame();
    glm::vec2 local(0.0f);
    if (!eng::ScreenPointToLocalPoint(frame, pointer.position, pointer.pressEventCamera, local)) return;
    if (std::optional<glm::vec3> input = JoystickDragVector(local, frame.size)) _inputVector = *input;
}

void JoysticController::OnPointerUp(const eng::PointerEventData& /*pointer*/) {
    _inputVector = glm::vec3(0.0f);
}

}  // namespace game

/*
 * Keeps the hand's fingertip on one chosen control. An animation event picks the target by number
 * and shows the hand, and each late frame then places it again from the control's current frame.
 * The Animator that raises the event must sit on the same object when this component is created.
 */
#include "game/ui/TutorialHand.h"

#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Where on its control the fingertip rests: the middle, a little below the label's line.
constexpr float TIP_HEIGHT = 0.3f;  // of the control's height, from its bottom edge

}  // namespace

void TutorialHand::OnCreate() {
    auto* steps = GetComponent<eng::Animator>();
    assert(steps && "the hand sits beside the tutorial, on its steps' controller");
    steps->RegisterAnimationEvent("PointHand", eng::AnimationEventTable::Handler([this](int i) { PointHand(i); }),
                                  this);
}

eng::RectTransform* TutorialHand::Target() const {
    return hand && hand->Object().ActiveInHierarchy() ? target_.Get() : nullptr;
}

void TutorialHand::PointHand(int _index) {
    const auto index = static_cast<std::size_t>(_index);
    // A negative number, one past the end or an empty slot leaves the former target and the hand's
    // visibility as they were.
    if (_index < 0 || index >= targets.size() || !targets[index]) {
        eng::Log::Warning("ui", "the tutorial's hand has no control number " + std::to_string(_index));
        return;
    }
    target_ = targets[index];
    if (!hand) return;
    hand->Object().SetActive(true);
    Follow();
}

void TutorialHand::OnLateFrame() {
    // A non-null Target() proves that both the hand and the control are there, so Follow can use
    // the two refs unchecked.
    if (Target()) Follow();
}

void TutorialHand::Follow() {
    const eng::RectFrame frame = target_->Frame();
    const glm::vec2 min = frame.Min(), max = frame.Max();
    // For a control from y 100 to y 200 the tip lands at 100 + 100 * 0.3 = 130, halfway across its
    // width.
    const glm::vec2 tip{(min.x + max.x) * 0.5f, min.y + (max.y - min.y) * TIP_HEIGHT};
    hand->SetPosition(glm::vec3(frame.Point(tip), 0.0f));
}

}  // namespace game

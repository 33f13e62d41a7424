#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class RectTransform;
}

namespace game {

// Points the tutorial's hand at a control. Sits beside the tutorial on the object of its steps'
// controller: a step's animation event "PointHand" with a control's number in `targets` shows the
// hand with its fingertip on that control, and the hand follows the control every frame (the
// layout changes with the window). The tutorial's UnAnableHand hides it again.
class TutorialHand : public eng::Component {
public:
    eng::Ref<eng::RectTransform> hand;  // its pivot is the fingertip
    std::vector<eng::Ref<eng::RectTransform>> targets;

    // The control the hand points at while it is shown; null otherwise.
    eng::RectTransform* Target() const;
    void PointHand(int _index);

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Follow();

    eng::Ref<eng::RectTransform> target_;
};

}  // namespace game

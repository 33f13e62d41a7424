#pragma once
// Poses an interface object from the clip its Animator plays: the clip's curves move the
// rectangle (offsets from its resting anchored position, factors of its resting scale) and fade
// everything drawn on it (a CanvasGroup, added when a clip first fades; faded out, it lets the
// pointer through). A property the current
// clip does not drive is at rest, so a state without curves shows the object as laid out.
// It poses once a frame, after the animators have advanced.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class AnimatedPanel : public Component {
public:
    // The layout the curves are measured from: the rectangle as it is now. Taken when the
    // component starts; call again after moving the object for good.
    void SetRestPose();
    // Poses the object at the animator's current state and time.
    void Pose();

    void OnStart() override;
    void OnLateFrame() override { Pose(); }

private:
    glm::vec2 restPosition_{0.0f};
    glm::vec2 restScale_{1.0f};
    bool restKnown_ = false;
};

}  // namespace eng

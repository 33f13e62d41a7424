#pragma once
#include "engine/nav/NavAgent.h"

namespace eng {

// An agent that moves its object exactly along the straight path at `speed` every frame, turning
// to face where it goes. Path searches are answered a frame after they are asked.
class InterpolatingNavAgent : public NavAgent {
public:
    bool enableRotation = true;
    float rotationSpeed = 10.0f;  // how fast it turns to face its way; 10 ≈ a tenth of a second

    void OnFrame() override;
};

}  // namespace eng

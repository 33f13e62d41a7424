#pragma once
#include "engine/nav/NavAgent.h"

namespace eng {

// The plain agent: give it a destination and it finds its way there and walks, turning as it
// goes, until it is within `stoppingDistance` of the end. A new destination is searched for on
// the next frame; setting the same one again costs nothing.
class SimpleNavAgent : public NavAgent {
public:
    SimpleNavAgent() { canSearch = false; }

    float stoppingDistance = 0.0f;  // units short of the end at which it stops
    float angularSpeed = 10.0f;     // turning, as for the interpolating agent

    void OnFrame() override;

protected:
    void OnDestinationChanged() override;

private:
    bool searchDue_ = false;  // a new destination waits for the current search to be answered
};

}  // namespace eng

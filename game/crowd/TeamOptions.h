#pragma once
#include <cstdint>

#include "game/core/Singleton.h"

namespace game {

// The formation constants of every team and the capture reach. The formation reads only the
// save* copies, taken when this component is created.
class TeamOptions : public Singleton<TeamOptions> {
public:
    float addDistance = 2.0f;        // radius added for each further ring, units
    int32_t maxCountInCircle = 5;    // capacity of the first ring
    float Distance = 2.0f;           // radius of the first ring, units
    float Angle = 360.0f;            // sweep of a ring, degrees
    float distanceToCapture = 4.0f;  // capture reach from a crowd's centre, units
    float saveAngle = 360.0f;
    float saveDistance = 2.0f;
    int32_t saveMaxCountInCicle = 5;

    void OnCreate() override {
        saveAngle = Angle;
        saveDistance = Distance;
        saveMaxCountInCicle = maxCountInCircle;
    }
};

}  // namespace game

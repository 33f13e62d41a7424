#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// A waypoint of the car network. Links are one-way: a two-way street lists each end in the
// other's `nexPoints`.
class VehilWayPoint : public eng::Component {
public:
    std::vector<eng::Ref<VehilWayPoint>> nexPoints;  // where a car may drive on to from here
};

}  // namespace game

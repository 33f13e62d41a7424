#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

// The skin number a roulette slot or a shop panel stands for.
class PanSettings : public eng::Component {
public:
    int32_t skinNumber = 0;
};

}  // namespace game

#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

// The skin number of a roulette slot or a shop pane: the index into the profile's pictures and
// models of the skin it shows.
class PanSettings : public eng::Component {
public:
    int32_t skinNumber = 0;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"

namespace game {

// Holds the screen saver and the display's sleep off while the game runs: a match is watched
// more than it is touched.
class DontSleepMode : public eng::Component {
public:
    void OnStart() override;
};

}  // namespace game

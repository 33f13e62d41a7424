#pragma once
#include "engine/scene/World.h"

namespace game {

// The capture effect the match manager plays where a person joins a team: made as a child of the
// person, it throws one puff of the team's colour when it starts and removes itself once the
// puff has faded.
class CaptureBurst : public eng::Component {
public:
    static constexpr float LIFETIME = 1.5f;  // seconds, longer than the puff lasts

    void OnStart() override;
};

// The template the match manager instantiates for each capture.
eng::ObjectTemplate CaptureBurstTemplate();

}  // namespace game

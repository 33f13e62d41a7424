#pragma once
#include "engine/scene/World.h"

namespace eng {
class CaptureEffect;
}

namespace game {

class NPCComponent;

// The capture effect the match manager plays where a person joins a team: made as a child of the
// person, it throws one puff of the team's colour when it starts and removes itself once the
// puff has faded.
class CaptureBurst : public eng::Component {
public:
    static constexpr float LIFETIME = 1.5f;  // seconds, longer than the puff lasts

    void OnCreate() override;
    void OnStart() override;

private:
    // The person it is made on and its own effect, noted when it is made (the capture has just
    // read that person): the start, a frame later, finds both without walking cold component
    // lists. A burst moved to another parent in between looks its person up again.
    eng::Transform* notedParent_ = nullptr;
    eng::Ref<NPCComponent> person_;
    eng::Ref<eng::CaptureEffect> effect_;
};

// The template the match manager instantiates for each capture.
eng::ObjectTemplate CaptureBurstTemplate();

}  // namespace game

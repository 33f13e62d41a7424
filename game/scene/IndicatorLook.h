#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class Team;

// How a bot leader's indicator looks in this scene: the marker (a ring at the leader's feet) shows
// only while the arrow is hidden, that is while the leader is on screen, and both wear the team's
// colour. The arrow's own transparency is left as the indicator set it.
class IndicatorLook : public eng::Component {
public:
    eng::Ref<eng::Image> marker;
    eng::Ref<eng::Image> arrow;
    eng::Ref<Team> team;

    void OnLateFrame() override;
    // A leader that goes while on screen must not leave its ring behind.
    void OnDestroy() override;
};

}  // namespace game

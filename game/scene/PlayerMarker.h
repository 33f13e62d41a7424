#pragma once
#include "engine/scene/Component.h"

namespace eng {
class SceneObject;
class Text3D;
}  // namespace eng

namespace game {

class Team;

// Makes the player's own crowd easy to find at a glance: a bright ring round the leader's feet and
// an arrow pointing down at its head, both in a colour no team wears, placed on the overlay canvas
// every frame while the leader is on screen.
class PlayerMarker : public eng::Component {
public:
    eng::Ref<Team> team;
    eng::Ref<eng::SceneObject> ring;   // a dark ring with a white one inside
    eng::Ref<eng::SceneObject> arrow;  // the same, pointing down
    float headHeight = 4.1f;           // world units above the leader's feet: over the count label

    void OnLateFrame() override;
};

// A dark copy of a crowd's count label, drawn just before it and a little down and to the right,
// so the count reads over any crowd, road or roof.
class LabelShadow : public eng::Component {
public:
    eng::Ref<eng::Text3D> source;

    void OnLateFrame() override;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"

namespace game {

// A one-shot particle effect where its object stands (a car's blood splash). The drawing layer
// shows it; here it only counts its starts.
class ParticleEffect : public eng::Component {
public:
    virtual void Play() { ++plays; }
    int plays = 0;  // times started, for the record
};

}  // namespace game

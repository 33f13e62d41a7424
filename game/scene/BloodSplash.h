#pragma once
#include "game/vehicles/ParticleEffect.h"

namespace game {

// A car's blood splash, drawn as a burst of red bits where the effect's object stands (by the
// capture-effect drawing on the same object).
class BloodSplash : public ParticleEffect {
public:
    void Play() override;
};

}  // namespace game

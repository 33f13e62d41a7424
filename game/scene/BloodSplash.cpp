/*
 * Adds 24 dark red bits to the base effect; without a CaptureEffect only the base plays.
 */
#include "game/scene/BloodSplash.h"

#include "engine/render/scene/CaptureEffect.h"
#include "engine/scene/SceneObject.h"

namespace game {

void BloodSplash::Play() {
    ParticleEffect::Play();
    if (auto* burst = GetComponent<eng::CaptureEffect>())
        burst->Emit(GetTransform().Position(), {0.7f, 0.02f, 0.02f, 1.0f}, 24);
}

}  // namespace game

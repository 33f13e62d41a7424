#pragma once
#include "engine/audio/AudioClip.h"

namespace eng {

// The game's sounds, made in code so no sound files ship with it. Each is deterministic.

// Two quick rising notes (about 0.16 s): a person joins the player's crowd.
AudioClipPtr SynthesizeCaptureBlip(int sampleRate = 48000);
// A low idling engine hum of exactly 1 s that loops without a seam: a car driving.
AudioClipPtr SynthesizeEngineLoop(int sampleRate = 48000);
// A short soft tick (about 0.03 s): a button press.
AudioClipPtr SynthesizeClick(int sampleRate = 48000);

}  // namespace eng

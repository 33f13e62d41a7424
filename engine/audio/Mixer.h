#pragma once
#include <array>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace eng {

// Names a voice of the mixer. A stopped or finished voice's id stays stale forever: its slot
// gets a new generation when reused, so Stop on an old id never silences a newer sound.
struct VoiceId {
    uint32_t value = 0;  // 0 = no voice
    explicit operator bool() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

// Sums playing voices (one-shot or looping, each with a volume) into a mono buffer. Not thread
// safe: AudioService guards it for the device thread. Mixing allocates nothing.
class Mixer {
public:
    static constexpr int MAX_VOICES = 32;

    explicit Mixer(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    int SampleRate() const { return sampleRate_; }

    // Starts a voice. With every voice busy the oldest one-shot gives way; when all of them loop,
    // nothing starts and the id is empty. Clips at another rate are resampled.
    VoiceId Play(AudioClipPtr clip, float volume = 1.0f, bool loop = false);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    int PlayingCount() const;

    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume) { masterVolume_ = volume > 0.0f ? volume : 0.0f; }

    // Overwrites out[0..frames) with the sum of the voices, clamped to -1..1, and moves them on.
    void Mix(float* out, int frames);
    // Moves the voices on without producing sound (no device: keeps IsPlaying honest).
    void Skip(int frames);

private:
    struct Voice {
        AudioClipPtr clip;      // kept after the voice ends, so the device thread never frees a clip
        double position = 0.0;  // in clip samples
        double step = 1.0;      // clip samples per output sample
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    static bool Advance(Voice& v, double samples);  // false when a one-shot has ended

    std::array<Voice, MAX_VOICES> voices_{};
    int sampleRate_;
    float masterVolume_ = 1.0f;
    uint64_t starts_ = 0;
};

}  // namespace eng

#pragma once
#include <cstdint>
#include <mutex>

#include "engine/audio/Mixer.h"
#include "engine/scene/WorldService.h"

namespace eng {

// The world's sound output: a mixer played through the audio device. Without a device (none on
// the machine, headless runs, openDevice false) it runs silent, says so in one info line, and
// moves voices on by real frame time so one-shots still end and IsPlaying stays truthful.
class AudioService : public WorldService {
public:
    struct Options {
        bool openDevice = true;
        int sampleRate = 48000;
    };

    AudioService() : AudioService(Options{}) {}
    explicit AudioService(Options options);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    bool HasDevice() const { return device_ != 0; }
    int SampleRate() const { return mixer_.SampleRate(); }

    VoiceId Play(AudioClipPtr clip, float volume = 1.0f, bool loop = false);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetMasterVolume(float volume);
    int PlayingCount() const;

    void OnFrameBegin() override;

    // Called on the device's thread for every buffer it needs.
    void FillDeviceBuffer(float* out, int frames);

private:
    mutable std::mutex mutex_;  // the device thread mixes while the game starts and stops voices
    Mixer mixer_;
    uint32_t device_ = 0;        // SDL audio device id; 0 = silent
    double silentFrames_ = 0.0;  // output frames owed to the mixer while silent
};

}  // namespace eng

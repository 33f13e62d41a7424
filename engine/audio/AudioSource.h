#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioService;

// Plays a clip on its object through the world's AudioService (silently when the world has
// none). Switching the component or its object off stops the sound; a disabled source does not
// start. With play-on-enable it starts whenever it becomes enabled, the first time included.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip, bool loop = false, float volume = 1.0f)
        : clip_(std::move(clip)), volume_(volume), loop_(loop) {}

    const AudioClipPtr& Clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }  // takes effect at the next Play
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }  // takes effect at the next Play
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1 and above; applies to the sound playing now
    bool PlayOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

    // Starts the clip from its beginning (restarts it if it is playing).
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioService* Service() const;

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnEnable_ = false;
    VoiceId voice_;
    mutable AudioService* service_ = nullptr;  // services outlive every component
};

}  // namespace eng

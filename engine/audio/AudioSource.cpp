/*
 * Plays one clip at a time by keeping the voice id AudioService hands out and passing it back to
 * stop, ask about or change that sound. The id may outlive its sound, so IsPlaying asks the
 * service.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioService.h"
#include "engine/scene/World.h"

namespace eng {

AudioService* AudioSource::Service() const {
    if (!service_) service_ = GetWorld().GetService<AudioService>();
    return service_;
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (voice_)
        if (AudioService* s = Service()) s->SetVolume(voice_, volume);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !clip_) return;
    AudioService* s = Service();
    if (!s) return;
    // Must come before the id is overwritten, or a looping voice would sound on with nothing left
    // to stop it.
    s->Stop(voice_);
    voice_ = s->Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
    if (!voice_) return;
    if (AudioService* s = Service()) s->Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    if (!voice_) return false;
    AudioService* s = Service();
    return s && s->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnEnable_) Play();
}

// Also runs before OnDestroy, so a destroyed source never keeps sounding.
void AudioSource::OnDisable() {
    Stop();
}

}  // namespace eng

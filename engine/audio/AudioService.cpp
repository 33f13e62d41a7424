#include "engine/audio/AudioService.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/QuietStandardError.h"
#include "engine/platform/Result.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// SDL counts in bytes while the mixer counts in frames. With one float channel a frame is 4 bytes,
// so a 4096-byte buffer asks for 1024 frames.
void DeviceCallback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioService*>(user)->FillDeviceBuffer(reinterpret_cast<float*>(stream),
                                                       bytes / static_cast<int>(sizeof(float)));
}

// Opens the default device for mono float output, mixing through `service`; it starts paused.
// The sound libraries that SDL tries in turn print their own lines about every card and server
// they do not find; the outcome is reported by the caller in one line instead.
Result<SDL_AudioDeviceID> OpenDevice(int sampleRate, AudioService* service) {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(std::string("no audio device (") + SDL_GetError() + ")");
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;  // about 21 ms at 48 kHz
    want.callback = DeviceCallback;
    want.userdata = service;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants, the mixer stays mono float.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::string reason = std::string("no audio device (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(std::move(reason));
    }
    return device;
}

}  // namespace

AudioService::AudioService(Options options) : mixer_(options.sampleRate) {
    if (!options.openDevice) {
        Log::Info("audio", "sound is off for this run");
        return;
    }
    const Result<SDL_AudioDeviceID> device = OpenDevice(options.sampleRate, this);
    if (!device) {
        Log::Info("audio", device.ErrorMessage() + "; the game runs silent");
        return;
    }
    device_ = *device;
    Log::Info("audio", std::string("playing through \"") + SDL_GetCurrentAudioDriver() + "\" at " +
                           std::to_string(options.sampleRate) + " Hz");
    SDL_PauseAudioDevice(device_, 0);
}

AudioService::~AudioService() {
    if (device_ == 0) return;
    // Closing comes before the members are destroyed, because the callback uses both the mutex and
    // the mixer.
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId AudioService::Play(AudioClipPtr clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    return mixer_.Play(std::move(clip), volume, loop);
}

void AudioService::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(voice);
}

void AudioService::StopAll() {
    std::lock_guard lock(mutex_);
    mixer_.StopAll();
}

bool AudioService::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return mixer_.IsPlaying(voice);
}

void AudioService::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    mixer_.SetVolume(voice, volume);
}

void AudioService::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    mixer_.SetMasterVolume(volume);
}

int AudioService::PlayingCount() const {
    std::lock_guard lock(mutex_);
    return mixer_.PlayingCount();
}

void AudioService::OnFrameBegin() {
    if (device_ != 0) return;
    // Whole frames go to the mixer and the fraction is carried over. At 48000 Hz a 1/144 s frame
    // owes 333.33 frames: 333 are skipped now and the remainder adds up to one extra frame later.
    silentFrames_ += static_cast<double>(Time::UnscaledDeltaTime()) * mixer_.SampleRate();
    const int frames = static_cast<int>(silentFrames_);
    silentFrames_ -= frames;
    std::lock_guard lock(mutex_);
    mixer_.Skip(frames);
}

void AudioService::FillDeviceBuffer(float* out, int frames) {
    std::lock_guard lock(mutex_);
    mixer_.Mix(out, frames);
}

}  // namespace eng

/*
 * Keeps a fixed table of voices, starts clips in its slots and sums them into one mono buffer.
 * Play packs slot and generation into an id; Stop, SetVolume and IsPlaying resolve it through
 * Find, which turns away an id whose voice has ended or been replaced. Mix and Skip move voices on
 * through the same Advance, so a sound ends by the same rule whether or not it is heard.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr uint32_t SLOT_BITS = 6;  // 64 slots at most; MAX_VOICES fits
static_assert(Mixer::MAX_VOICES <= (1 << SLOT_BITS));

uint32_t SlotOf(VoiceId v) {
    return v.value & ((1u << SLOT_BITS) - 1);
}
uint32_t GenerationOf(VoiceId v) {
    return v.value >> SLOT_BITS;
}

// NaN, infinities and negative values become 0. There is no upper limit: Mix clamps the finished
// sum instead.
float ClampVolume(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

VoiceId Mixer::Play(AudioClipPtr clip, float volume, bool loop) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return {};
    int slot = -1;
    for (int i = 0; i < MAX_VOICES && slot < 0; ++i)
        if (!voices_[i].playing) slot = i;
    if (slot < 0) {
        for (int i = 0; i < MAX_VOICES; ++i)
            if (!voices_[i].loop && (slot < 0 || voices_[i].startOrder < voices_[slot].startOrder)) slot = i;
        if (slot < 0) return {};
    }
    Voice& v = voices_[slot];
    v.clip = std::move(clip);
    v.position = 0.0;
    // A 24000 Hz clip in a 48000 Hz mixer gets step 0.5, so each clip sample spans two output
    // frames.
    v.step = static_cast<double>(v.clip->sampleRate) / sampleRate_;
    v.volume = ClampVolume(volume);
    v.loop = loop;
    v.playing = true;
    // The new generation makes the id of a voice that gave way stale.
    v.generation = (v.generation + 1) & ((1u << (32 - SLOT_BITS)) - 1);
    if (v.generation == 0) v.generation = 1;  // keep ids non-zero
    v.startOrder = ++starts_;
    // Slot 5 at generation 3 gives 3 * 64 + 5 = 197.
    return {(v.generation << SLOT_BITS) | static_cast<uint32_t>(slot)};
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(voice));
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
    if (!voice) return nullptr;
    const uint32_t slot = SlotOf(voice);
    if (slot >= MAX_VOICES) return nullptr;
    const Voice& v = voices_[slot];
    return v.playing && v.generation == GenerationOf(voice) ? &v : nullptr;
}

void Mixer::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->clip.reset();
    }
}

void Mixer::StopAll() {
    for (Voice& v : voices_) {
        v.playing = false;
        v.clip.reset();
    }
}

bool Mixer::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}

int Mixer::PlayingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

// Leaves a voice that plays on with its position below the clip's length, which Mix relies on to
// index the samples.
bool Mixer::Advance(Voice& v, double samples) {
    const double length = static_cast<double>(v.clip->samples.size());
    v.position += samples;
    if (v.position < length) return true;
    if (!v.loop) return false;
    // One Skip can pass the end several times: at 90 in a clip of 100, moving 250 gives 340, which
    // wraps to 40.
    v.position = std::fmod(v.position, length);
    return true;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const std::vector<float>& s = v.clip->samples;
        const std::size_t n = s.size();
        const float gain = v.volume * masterVolume_;
        for (int i = 0; i < frames; ++i) {
            // Linear interpolation between neighbours; past the end a loop wraps, a one-shot fades to 0.
            const std::size_t i0 = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i0));
            const float next = i0 + 1 < n ? s[i0 + 1] : (v.loop ? s[0] : 0.0f);
            out[i] += gain * (s[i0] + (next - s[i0]) * frac);
            if (!Advance(v, v.step)) {
                v.playing = false;
                break;
            }
        }
    }
    // Clamped only after all voices are added, so loud voices of opposite sign can still cancel
    // out.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Skip(int frames) {
    for (Voice& v : voices_)
        if (v.playing && !Advance(v, v.step * frames)) v.playing = false;
}

}  // namespace eng

#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

constexpr double TAU = 6.283185307179586;

std::shared_ptr<AudioClip> MakeClip(const char* name, int sampleRate, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    clip->samples.resize(static_cast<std::size_t>(std::lround(seconds * sampleRate)));
    return clip;
}

// Attack ramp then exponential decay, with a short fade to exactly 0 at the end so a one-shot
// never ends on a step.
double Envelope(double t, double length, double attack, double decay) {
    const double rise = t < attack ? t / attack : 1.0;
    const double fall = std::exp(-(t - std::min(t, attack)) / decay);
    const double tail = std::min(1.0, (length - t) / 0.004);
    return rise * fall * std::max(0.0, tail);
}

// A plucked note: fundamental plus a little octave, shaped by Envelope.
double Note(double t, double length, double frequency) {
    const double tone = std::sin(TAU * frequency * t) + 0.25 * std::sin(TAU * 2.0 * frequency * t);
    return tone * Envelope(t, length, 0.004, length / 3.0);
}

}  // namespace

AudioClipPtr SynthesizeCaptureBlip(int sampleRate) {
    constexpr double NOTE = 0.08;  // two notes a fifth apart, A5 then E6
    auto clip = MakeClip("capture", sampleRate, 2.0 * NOTE);
    auto& s = clip->samples;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double v = t < NOTE ? Note(t, NOTE, 880.0) : Note(t - NOTE, NOTE, 1318.5);
        s[i] = static_cast<float>(0.4 * v);
    }
    return clip;
}

AudioClipPtr SynthesizeEngineLoop(int sampleRate) {
    // Every component repeats a whole number of times per second, so sample 0 follows the last.
    auto clip = MakeClip("engine", sampleRate, 1.0);
    auto& s = clip->samples;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double wobble = 0.4 * std::sin(TAU * 3.0 * t);  // the idle is not perfectly steady
        const double phase = TAU * 50.0 * t + wobble;
        const double hum =
            std::sin(phase) + 0.5 * std::sin(2.0 * phase) + 0.3 * std::sin(3.0 * phase) + 0.15 * std::sin(4.0 * phase);
        const double firing = 0.75 + 0.25 * std::sin(TAU * 25.0 * t);  // cylinder pulses
        s[i] = static_cast<float>(0.18 * hum * firing);
    }
    return clip;
}

AudioClipPtr SynthesizeClick(int sampleRate) {
    constexpr double LENGTH = 0.03;
    auto clip = MakeClip("click", sampleRate, LENGTH);
    auto& s = clip->samples;
    uint32_t noise = 0x9E3779B9u;  // fixed seed: the same click every run
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
        const double tick = std::sin(TAU * 1800.0 * t) * Envelope(t, LENGTH, 0.001, 0.005);
        const double snap = white * Envelope(t, LENGTH, 0.0005, 0.0015);
        s[i] = static_cast<float>(0.35 * tick + 0.12 * snap);
    }
    return clip;
}

}  // namespace eng

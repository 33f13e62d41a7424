/*
 * Plays short constant and ramp clips at an output rate of 1000, so that expected samples can be
 * worked out by hand. Tests start voices with Play, then move them on through Mixed, which returns
 * the samples, or Skip, which produces none. The returned ids are kept to ask which voices still
 * run and to show that an outdated id has no effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"

using eng::AudioClip;
using eng::AudioClipPtr;
using eng::Mixer;
using eng::VoiceId;

namespace {

constexpr int RATE = 1000;  // small numbers keep the expected buffers readable

AudioClipPtr Constant(float value, int samples, int rate = RATE) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples.assign(samples, value);
    return c;
}

// A sample's value gives its index (sample 7 is 0.35), so the output shows which clip position was
// read.
AudioClipPtr Ramp(int samples) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = RATE;
    for (int i = 0; i < samples; ++i) c->samples.push_back(0.05f * i);
    return c;
}

std::vector<float> Mixed(Mixer& m, int frames) {
    std::vector<float> out(frames, 123.0f);  // Mix must overwrite, not add to, the buffer
    m.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, SumsVoicesWithTheirVolumesAndClampsTheTotal) {
    Mixer m(RATE);
    m.Play(Constant(0.25f, 100));
    const VoiceId b = m.Play(Constant(0.5f, 100), 0.5f);
    // 0.25 + 0.5 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(Mixed(m, 4)[0], 0.5f);
    m.SetVolume(b, 1.0f);
    EXPECT_FLOAT_EQ(Mixed(m, 4)[0], 0.75f);
    m.Play(Constant(0.9f, 100));
    EXPECT_FLOAT_EQ(Mixed(m, 4)[0], 1.0f) << "clamped, not wrapped";
    m.SetMasterVolume(0.5f);
    // The master volume applies before the clamp: (0.25 + 0.5 + 0.9) * 0.5 = 0.825. Clamping first
    // would give 0.5.
    EXPECT_FLOAT_EQ(Mixed(m, 4)[0], 0.825f);
}

TEST(Mixer, OneShotEndsAndLoopWraps) {
    Mixer m(RATE);
    const VoiceId once = m.Play(Ramp(10));
    const VoiceId loop = m.Play(Ramp(10), 1.0f, true);
    const auto out = Mixed(m, 25);
    for (int i = 0; i < 25; ++i) {
        // At i = 13 the one-shot adds nothing and the loop is back at sample 3, giving 0.15.
        const float expected = (i < 10 ? 0.05f * i : 0.0f) + 0.05f * (i % 10);
        EXPECT_NEAR(out[i], expected, 1e-6f) << "sample " << i;
    }
    EXPECT_FALSE(m.IsPlaying(once));
    EXPECT_TRUE(m.IsPlaying(loop));
    EXPECT_EQ(m.PlayingCount(), 1);
}

TEST(Mixer, StopSilencesAndAStaleIdNeverStopsANewerVoice) {
    Mixer m(RATE);
    const VoiceId old = m.Play(Constant(0.5f, 100), 1.0f, true);
    m.Stop(old);
    EXPECT_FALSE(m.IsPlaying(old));
    // Checks the last of the eight samples, leaving open how the voice reaches silence within the
    // block.
    EXPECT_FLOAT_EQ(Mixed(m, 8)[7], 0.0f);
    const VoiceId fresh = m.Play(Constant(0.5f, 100), 1.0f, true);  // reuses the slot
    EXPECT_NE(fresh, old);
    m.Stop(old);
    m.SetVolume(old, 0.0f);
    EXPECT_TRUE(m.IsPlaying(fresh));
    EXPECT_FLOAT_EQ(Mixed(m, 1)[0], 0.5f);
    EXPECT_FALSE(m.IsPlaying(VoiceId{}));
}

TEST(Mixer, ClipAtHalfTheRatePlaysTwiceAsLong) {
    Mixer m(RATE);
    // 10 samples at 500 a second last 20 output frames, so the voice outlives frame 19 and ends
    // with frame 20.
    const VoiceId v = m.Play(Constant(0.5f, 10, RATE / 2));
    m.Skip(19);
    EXPECT_TRUE(m.IsPlaying(v));
    m.Skip(1);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(Mixer, SkipMovesVoicesLikeMixing) {
    Mixer mixed(RATE), skipped(RATE);
    mixed.Play(Ramp(10), 1.0f, true);
    skipped.Play(Ramp(10), 1.0f, true);
    // 13 frames pass the loop's wrap, so both mixers must continue from clip sample 3.
    Mixed(mixed, 13);
    skipped.Skip(13);
    EXPECT_EQ(Mixed(mixed, 5), Mixed(skipped, 5));
}

TEST(Mixer, FullMixerGivesWayOnlyToTheOldestOneShot) {
    Mixer m(RATE);
    std::vector<VoiceId> loops;
    for (int i = 0; i < Mixer::MAX_VOICES; ++i) loops.push_back(m.Play(Constant(0.01f, 10), 1.0f, true));
    EXPECT_FALSE(m.Play(Constant(0.01f, 10))) << "every voice loops: nothing starts";
    m.Stop(loops[3]);
    m.Stop(loops[7]);
    // The two freed slots go to first and second; third then has to take first's slot, although
    // the loops are older.
    const VoiceId first = m.Play(Constant(0.01f, 100));
    const VoiceId second = m.Play(Constant(0.01f, 100));
    const VoiceId third = m.Play(Constant(0.01f, 100));
    EXPECT_TRUE(third);
    EXPECT_FALSE(m.IsPlaying(first)) << "the oldest one-shot gave way";
    EXPECT_TRUE(m.IsPlaying(second));
    for (VoiceId loop : loops) {
        if (loop != loops[3] && loop != loops[7]) {
            EXPECT_TRUE(m.IsPlaying(loop));
        }
    }
}

TEST(Mixer, RefusesEmptyClips) {
    Mixer m(RATE);
    EXPECT_FALSE(m.Play(nullptr));
    EXPECT_FALSE(m.Play(std::make_shared<AudioClip>()));
}

}  // namespace

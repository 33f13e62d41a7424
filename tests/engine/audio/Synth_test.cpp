/*
 * Runs each synthesized sound through one shared set of checks at two sample rates. The table at
 * the end supplies the generator, its allowed length and whether it loops, and that flag decides
 * how the clip's end is judged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace {

struct SynthCase {
    const char* name;
    eng::AudioClipPtr (*make)(int);
    float minSeconds;
    float maxSeconds;
    bool loops;
};

class SynthesizedClip : public ::testing::TestWithParam<SynthCase> {};

TEST_P(SynthesizedClip, IsAudibleInRangeAndOfTheRightLength) {
    const SynthCase& c = GetParam();
    // The bounds are in seconds, so a generator with a fixed sample count could miss them at one
    // of the rates.
    for (int rate : {44100, 48000}) {
        const eng::AudioClipPtr clip = c.make(rate);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate, rate);
        EXPECT_GE(clip->Duration(), c.minSeconds) << c.name;
        EXPECT_LE(clip->Duration(), c.maxSeconds) << c.name;
        const auto& s = clip->samples;
        double energy = 0.0;
        float peak = 0.0f;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            energy += static_cast<double>(v) * v;
            peak = std::max(peak, std::abs(v));
        }
        // Root mean square over the whole clip: a single loud peak in a silent clip does not pass.
        EXPECT_GT(std::sqrt(energy / s.size()), 0.02) << c.name << " is audible";
        EXPECT_LE(peak, 0.8f) << c.name << " leaves headroom for other voices";
        if (c.loops) {
            // Seamless: the jump from the last sample to the first is no larger than a usual step.
            float largestStep = 0.0f;
            for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << c.name;
        } else {
            // A one-shot simply stops after its last sample, so a value away from zero there would
            // be heard as a click.
            EXPECT_NEAR(s.back(), 0.0f, 1e-3f) << c.name << " ends without a step";
        }
    }
    EXPECT_EQ(c.make(48000)->samples, c.make(48000)->samples) << "deterministic";
}

// The name becomes part of the test's name, so it must be unique and without spaces. The engine's
// equal bounds demand exactly one second.
INSTANTIATE_TEST_SUITE_P(Sounds, SynthesizedClip,
                         ::testing::Values(SynthCase{"capture", eng::SynthesizeCaptureBlip, 0.1f, 0.3f, false},
                                           SynthCase{"engine", eng::SynthesizeEngineLoop, 1.0f, 1.0f, true},
                                           SynthCase{"click", eng::SynthesizeClick, 0.01f, 0.06f, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace

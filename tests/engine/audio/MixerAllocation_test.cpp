// The device thread mixes every few milliseconds: mixing, starting and stopping voices must not
// allocate once the clips exist. Counts every operator new while measuring.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "tests/support/AllocationCounter.h"

namespace {

TEST(MixerAllocation, MixingAndVoiceChangesAllocateNothing) {
    eng::Mixer mixer;
    const auto engine = eng::SynthesizeEngineLoop();
    const auto blip = eng::SynthesizeCaptureBlip();
    std::vector<float> buffer(1024);
    std::vector<eng::VoiceId> cars;
    for (int i = 0; i < 8; ++i) cars.push_back(mixer.Play(engine, 0.1f, true));

    testsupport::StartCountingAllocations();
    for (int block = 0; block < 500; ++block) {
        if (block % 3 == 0) mixer.Play(blip, 0.5f);
        if (block == 250)
            for (auto car : cars) mixer.Stop(car);
        mixer.Mix(buffer.data(), static_cast<int>(buffer.size()));
    }
    const long allocations = testsupport::StopCountingAllocations();
    EXPECT_EQ(allocations, 0);
}

}  // namespace

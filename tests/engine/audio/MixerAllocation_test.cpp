// The device thread mixes every few milliseconds: mixing, starting and stopping voices must not
// allocate once the clips exist. Counts every operator new while armed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (armed) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The matching deletes; GCC cannot see that the replaced new above uses malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

TEST(MixerAllocation, MixingAndVoiceChangesAllocateNothing) {
    eng::Mixer mixer;
    const auto engine = eng::SynthesizeEngineLoop();
    const auto blip = eng::SynthesizeCaptureBlip();
    std::vector<float> buffer(1024);
    std::vector<eng::VoiceId> cars;
    for (int i = 0; i < 8; ++i) cars.push_back(mixer.Play(engine, 0.1f, true));

    allocations = 0;
    armed = true;
    for (int block = 0; block < 500; ++block) {
        if (block % 3 == 0) mixer.Play(blip, 0.5f);
        if (block == 250)
            for (auto car : cars) mixer.Stop(car);
        mixer.Mix(buffer.data(), static_cast<int>(buffer.size()));
    }
    armed = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace

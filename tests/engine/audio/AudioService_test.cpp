/*
 * Tests sound playback at two levels: sources attached to objects in a world, and the service that
 * holds the playing voices. The fixture's tests start a source, advance time or change its object,
 * then ask the source or the service's voice count what still plays. The device tests choose an
 * SDL driver through the environment and capture the log while a service lives.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "tests/support/WorldFixture.h"

using eng::AudioService;
using eng::AudioSource;

namespace {

std::size_t ProblemLines(const eng::LogCapture& log) {
    return static_cast<std::size_t>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const eng::LogLine& l) {
        return l.level != eng::enLogLevel::INFO;
    }));
}

// A silent service in a world: voices move on by the frames' real time, reproducibly.
class AudioSourceTest : public testsupport::WorldFixture {
protected:
    // The base fixture is constructed first, so world already exists here; the fixture keeps only
    // a pointer to the service and never deletes it.
    AudioSourceTest() : service(&world->AddService<AudioService>(AudioService::Options{false, 48000})) {}
    AudioSource* Source(eng::AudioClipPtr clip, bool loop) {
        return world->CreateObject("speaker")->AddComponent<AudioSource>(std::move(clip), loop);
    }

    AudioService* service;
};

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthEvenWithoutADevice) {
    AudioSource* blip = Source(eng::SynthesizeCaptureBlip(), false);
    EXPECT_FALSE(blip->IsPlaying());
    blip->Play();
    EXPECT_TRUE(blip->IsPlaying());
    Seconds(0.1f);
    EXPECT_TRUE(blip->IsPlaying());
    // This brings the total to 0.3 s, so the blip must last longer than 0.1 s but be over by now.
    Seconds(0.2f);
    EXPECT_FALSE(blip->IsPlaying()) << "the capture sound can be played again";
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStoppedAndRunsWhilePaused) {
    AudioSource* engine = Source(eng::SynthesizeEngineLoop(), true);
    engine->Play();
    eng::Time::SetTimeScale(0.0f);
    Seconds(2.5f);
    // The time scale is static state, so it is put back before the checks to keep later tests
    // running at normal speed.
    eng::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(engine->IsPlaying());
    engine->Stop();
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_EQ(service->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, DisablingSilencesAndADisabledSourceDoesNotStart) {
    AudioSource* engine = Source(eng::SynthesizeEngineLoop(), true);
    engine->Play();
    engine->SetEnabled(false);  // a car at the end of a match
    EXPECT_FALSE(engine->IsPlaying());
    engine->Play();
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_EQ(service->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWithTheObjectAndDestroyingStops) {
    auto* object = world->CreateObject("car");
    // The flag is set between adding the component and closing the batch, and the source must then
    // play without a call to Play.
    world->BeginBatch();
    auto* engine = object->AddComponent<AudioSource>(eng::SynthesizeEngineLoop(), true);
    engine->SetPlayOnEnable(true);
    world->EndBatch();
    EXPECT_TRUE(engine->IsPlaying());
    object->SetActive(false);
    EXPECT_EQ(service->PlayingCount(), 0);
    object->SetActive(true);
    EXPECT_TRUE(engine->IsPlaying());
    // From here only the service is asked, since the object and its source may be gone.
    world->Destroy(object);
    EXPECT_EQ(service->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndVolumeAppliesToTheSoundPlaying) {
    AudioSource* blip = Source(eng::SynthesizeCaptureBlip(), false);
    blip->Play();
    blip->Play();
    EXPECT_EQ(service->PlayingCount(), 1) << "a restart, not a second voice";
    // Volume zero mutes the voice but must not end it.
    blip->SetVolume(0.0f);
    EXPECT_TRUE(blip->IsPlaying());
}

TEST(AudioSourceWithoutService, IsSilentAndHarmless) {
    eng::World world;
    auto* s = world.CreateObject("speaker")->AddComponent<AudioSource>(eng::SynthesizeClick());
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    s->Stop();
}

TEST(AudioDevice, MissingDeviceIsOneInfoLineAndNoError) {
    // Set before the service is constructed, because SDL reads the variable when its audio starts.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::LogCapture log;
    {
        // The inner scope destroys the service before the log is counted, so lines written at
        // shutdown count too.
        AudioService service;
        EXPECT_FALSE(service.HasDevice());
        // Even without a device, Play must return a voice that tests as true.
        EXPECT_TRUE(service.Play(eng::SynthesizeClick()));
    }
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("runs silent"));
    EXPECT_EQ(ProblemLines(log), 0u);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, DummyDriverOpensAndPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::LogCapture log;
    {
        AudioService service;
        EXPECT_EQ(ProblemLines(log), 0u);
        if (!service.HasDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
        const auto voice = service.Play(eng::SynthesizeEngineLoop(), 0.5f, true);
        EXPECT_TRUE(service.IsPlaying(voice));
        service.Stop(voice);
        EXPECT_FALSE(service.IsPlaying(voice));
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

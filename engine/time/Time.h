#pragma once
#include <cstdint>

namespace eng {

// Frame timing of the running world. Values are in seconds. "Scaled" values follow the time
// scale (0 pauses the game); "real" values do not. Inside a fixed-step hook DeltaTime() returns
// the fixed step duration.
class Time {
public:
    struct State {
        float deltaTime = 0.0f;          // scaled duration of the current frame
        float unscaledDeltaTime = 0.0f;  // real duration of the current frame
        float fixedDeltaTime = 0.02f;    // duration of one fixed step
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame counts as at most this long
        double time = 0.0;               // scaled seconds since the world started
        double realTime = 0.0;           // real seconds since the world started
        double fixedAccumulator = 0.0;   // scaled time not yet consumed by fixed steps
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double TimeSinceStart();
    static double RealTimeSinceStart();
    static int64_t FrameCount();

    // The world binds its state while it is the current world.
    static State& Current();
    static void Bind(State* state);
};

}  // namespace eng

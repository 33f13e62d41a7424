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
        double time = 0.0;                     // scaled seconds since the world started
        double realTime = 0.0;                 // real seconds since the world started
        double fixedAccumulator = 0.0;         // scaled time not yet consumed by fixed steps
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };

    // Inline: walkers and animators by the thousand ask every frame.
    static float DeltaTime() {
        const State& s = Current();
        return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
    }
    static float UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
    static float FixedDeltaTime() { return Current().fixedDeltaTime; }
    static float TimeScale() { return Current().timeScale; }
    static void SetTimeScale(float scale) { Current().timeScale = scale < 0.0f ? 0.0f : scale; }
    static double TimeSinceStart() { return Current().time; }
    static double RealTimeSinceStart() { return Current().realTime; }
    static int64_t FrameCount() { return Current().frameCount; }

    // The world binds its state while it is the current world.
    static State& Current() { return *bound_; }
    static void Bind(State* state) { bound_ = state ? state : &fallback_; }

private:
    static State fallback_;  // what a program without a world reads
    static State* bound_;
};

inline Time::State Time::fallback_;
inline Time::State* Time::bound_ = &Time::fallback_;

}  // namespace eng

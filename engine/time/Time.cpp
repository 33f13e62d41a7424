/*
 * Answers timing questions from whichever state is bound, and from a static fallback while none
 * is, so the pointer is never null and readers need no check.
 */
#include "engine/time/Time.h"

namespace eng {
namespace {
Time::State fallbackState;
Time::State* boundState = &fallbackState;
}  // namespace

Time::State& Time::Current() { return *boundState; }
void Time::Bind(State* state) { boundState = state ? state : &fallbackState; }

float Time::DeltaTime() {
    const State& s = Current();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }
float Time::TimeScale() { return Current().timeScale; }
// Negative scales become 0, which pauses scaled time: -0.5 is stored as 0.
void Time::SetTimeScale(float scale) { Current().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::TimeSinceStart() { return Current().time; }
double Time::RealTimeSinceStart() { return Current().realTime; }
int64_t Time::FrameCount() { return Current().frameCount; }

}  // namespace eng

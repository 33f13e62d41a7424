/*
 * Samples the simulation clock after a frame and writes a state digest when its whole second has
 * advanced.
 */
#include "app/StateTrace.h"

#include <cinttypes>
#include <cmath>

#include "engine/time/Time.h"
#include "game/scene/StateHash.h"

namespace app {

void StateTrace::AfterFrame(const eng::World& world) {
    const auto second = static_cast<int64_t>(std::floor(eng::Time::TimeSinceStart()));
    // A frame that jumps from 3.9 to 6.1 writes only second 6; second 0 gets no line.
    if (second <= second_) return;
    second_ = second;
    std::fprintf(out_, "state %" PRId64 " %" PRId64 " %016" PRIx64 "\n", second, eng::Time::FrameCount(),
                 game::HashSimulationState(world));
    std::fflush(out_);
}

}  // namespace app

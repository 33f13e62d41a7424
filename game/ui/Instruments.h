#pragma once
#include <functional>

#include "game/core/MatchScreens.h"
#include "game/core/Singleton.h"

namespace game {

// Hosts the game's delayed one-shot calls. Each call waits in real time, so it runs on time even
// while the game is paused; a scene reload discards the pending ones with their host.
class Instruments : public Singleton<Instruments>, public IDelayedCalls {
public:
    // Runs _func once, _time seconds of real time from now (never inside this call).
    static void Invoke(std::function<void()> _func, float _time);
    // The same for callers that know only the delayed calls' interface.
    void RunLater(std::function<void()> _func, float _time) override { Invoke(std::move(_func), _time); }
};

}  // namespace game

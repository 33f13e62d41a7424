#pragma once
#include "engine/scene/Event.h"
#include "game/core/Singleton.h"

namespace game {

// Holds the start-game event, raised when a match begins.
class GameEventManager : public Singleton<GameEventManager> {
public:
    eng::Event& startGame() { return startGame_; }

private:
    eng::Event startGame_;
};

}  // namespace game

#pragma once
#include <cstdint>

#include "game/core/Singleton.h"

namespace game {

// Holds the game state and the type of the match. Every per-frame and periodic activity of a
// match tests the state before it acts; the state moves only through the match events.
class GameStatManager : public Singleton<GameStatManager> {
public:
    enum class enGameState : int32_t {
        MENU = 0,
        GAME = 1,
        SHOP = 2,
        WIN = 3,
        GAME_OVER = 4,
        TIME_OUT = 5,
        TUTORIAL = 6
    };
    enum class enGameType : int32_t { UNSELECTED = 0, CLASSIC = 1, SOLO = 2 };

    enGameState curGameState = enGameState::MENU;
    enGameType currentGameType = enGameType::UNSELECTED;

    // Subscribes to the four match events: die, win, time-out (match manager), start (events).
    void OnCreate() override;
};

using enGameState = GameStatManager::enGameState;
using enGameType = GameStatManager::enGameType;

}  // namespace game

/*
 * Maps each match event to the state it leads to, so raising an event is what moves the game on.
 */
#include "game/core/GameStatManager.h"

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"

namespace game {

void GameStatManager::OnCreate() {
    // Each listener captures this component weakly: a listener outliving it does nothing.
    eng::Ref<GameStatManager> self(this);
    auto setState = [self](enGameState state) {
        // Each returned listener carries its own copy of self and state, so it stays usable after
        // OnCreate has returned.
        return [self, state] {
            if (self) self->curGameState = state;
        };
    };
    GameManager* manager = GameManager::Instance();
    manager->playerDie().AddListener(setState(enGameState::GAME_OVER));
    manager->playerWin().AddListener(setState(enGameState::WIN));
    manager->timeOut().AddListener(setState(enGameState::TIME_OUT));
    GameEventManager::Instance()->startGame().AddListener(setState(enGameState::GAME));
}

}  // namespace game

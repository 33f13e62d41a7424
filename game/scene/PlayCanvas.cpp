/*
 * Each frame compares the canvas's enabled state with the GAME state and switches it only when
 * they differ.
 */
#include "game/scene/PlayCanvas.h"

#include "engine/ui/Canvas.h"
#include "game/core/GameStatManager.h"

namespace game {

void PlayCanvas::OnFrame() {
    eng::Canvas* shown = canvas.Get();
    if (!shown) return;
    const bool playing = GameStatManager::Instance()->curGameState == enGameState::GAME;
    if (shown->Enabled() != playing) shown->SetEnabled(playing);
}

}  // namespace game

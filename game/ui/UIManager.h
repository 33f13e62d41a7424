#pragma once
#include "game/core/Singleton.h"

namespace game {

// The screen flow and the heads-up display of the match scene.
class UIManager : public Singleton<UIManager> {
public:
    void ShowRate();
    void ShowRoulete();
    // Shows the peace time left; when it has run out, ends the peace time.
    void ShieldTimerUpdate();
    void UpdateTimerText();
};

}  // namespace game

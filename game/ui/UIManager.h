#pragma once
#include <functional>
#include <string>

#include <glm/vec4.hpp>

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
    // Kill feed: the killer's name, the victim's name and the victim's colour.
    void ShowDieInformation(const std::string& _killerName, const std::string& _victimName, const glm::vec4& _color);
    // Hides the menu's roulette button (every skin is owned).
    void HideRouleteButton();

    std::string dieInformText;
    std::string dieInformationKillerName;
    glm::vec4 dieInformationKillerColor{1.0f};
    // Told of every kill notice, in order (the match report listens).
    std::function<void(const std::string& killer, const std::string& victim)> onKillNotice;
};

}  // namespace game

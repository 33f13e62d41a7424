#pragma once
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace eng {
class Button;
class InputField;
}  // namespace eng

namespace game {

class Tutorial;

// The main menu's own logic: the name field and the classic and solo start buttons. A start
// chooses the game type, stores the name, registers the end screen and the best-score update of
// its mode, and launches the match through the screens.
class Menu : public Singleton<Menu> {
public:
    eng::Ref<eng::InputField> inputField;  // the player's name as typed
    eng::Ref<eng::Button> startButton;
    eng::Ref<eng::Button> startSolo;
    eng::Ref<Tutorial> tutor;

    void OnStart() override;

    void StartButton();
    void SoloButton();

private:
    void StartButtonAs();
    void SetSoloType();
    void ShowStoredName();
    void StoreName();
};

}  // namespace game

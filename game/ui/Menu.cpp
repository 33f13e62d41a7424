/*
 * Binds the menu's start buttons and keeps the name field and the profile's name in step. Each
 * button carries three listeners: two that prepare the match and one that passes the tap to the
 * tutorial. While the game state is TUTORIAL the start handlers return at once, so a tap serves
 * the tutorial and launches nothing. Outside it, a start sets the game type and the match
 * listeners before it shows the game panel.
 */
#include "game/ui/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/DataContainer.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/Team.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

bool InTutorial() {
    return GameStatManager::Instance()->curGameState == enGameState::TUTORIAL;
}

// Gives 0 when there is no player team, so the score listeners can call it at any moment of the
// match.
int32_t PlayerTeamSize() {
    const Team* player = GameManager::Instance()->playerTeam.Get();
    return player ? player->TeamCount() : 0;
}

}  // namespace

void Menu::OnStart() {
    if (inputField) ShowStoredName();
    // The reference is tested at the tap, not here, so a tutor that is set or gone later is
    // handled.
    auto tutorStep = [this] {
        if (tutor) tutor->ClickOnButton();
    };
    if (startSolo) startSolo->onClick.AddListener([this] { SoloButton(); });
    if (startButton) startButton->onClick.AddListener([this] { StartButton(); });
    if (startButton) startButton->onClick.AddListener([this] { StartButtonAs(); });
    if (startSolo) startSolo->onClick.AddListener([this] { SetSoloType(); });
    if (startButton) startButton->onClick.AddListener(tutorStep);
    if (startSolo) startSolo->onClick.AddListener(tutorStep);
}

void Menu::ShowStoredName() {
    DataContainer* profile = DataContainer::Instance();
    // The profile reads the name clean; a name longer than this field holds is cut to it, and the
    // player's team shows the name as the field does.
    if (eng::Status shown = inputField->SetText(profile->PlayerName()); !shown)
        return eng::Log::Warning("ui", "the stored nickname cannot be shown: " + shown.ErrorMessage());
    // Equal texts mean the field cut nothing, and the profile needs no update.
    if (inputField->GetText() == profile->PlayerName()) return;
    eng::Log::Warning("ui", "the stored nickname is longer than the name field's " +
                                std::to_string(inputField->CharacterLimit()) + " characters; it reads as \"" +
                                inputField->GetText() + "\"");
    // Writing the cut name back makes the profile match what the player sees in the field.
    profile->SetPlayerName(inputField->GetText());
}

void Menu::StoreName() {
    // Without a name field the profile's own name is set again, so SetPlayerName is called on
    // every start.
    DataContainer::Instance()->SetPlayerName(inputField ? inputField->GetText()
                                                        : DataContainer::Instance()->PlayerName());
}

void Menu::StartButton() {
    if (InTutorial()) return;
    GameStatManager::Instance()->currentGameType = enGameType::CLASSIC;
    GameManager* match = GameManager::Instance();
    // Reads the team size when the event fires, so the score is that of the match's end and not of
    // its start. It captures nothing and looks the managers up at that time.
    auto best = [] { GameManager::Instance()->SetBestScore(PlayerTeamSize()); };
    match->playerWin().AddListener(best);
    match->timeOut().AddListener(best);
    StoreName();
    UIManager::Instance()->ShowGamePanel();
    DataContainer::Instance()->SetNPCSkin();
}

// The second half of a classic start: it adds only the time-out screen, while StartButton handles
// the type, the scores and the launch.
void Menu::StartButtonAs() {
    if (InTutorial()) return;
    GameManager::Instance()->timeOut().AddListener([] { UIManager::Instance()->ShowTimeOut(); });
}

void Menu::SoloButton() {
    if (InTutorial()) return;
    GameManager* match = GameManager::Instance();
    match->timeOut().AddListener([] { UIManager::Instance()->ShowSoloTimeOut(); });
    GameStatManager::Instance()->currentGameType = enGameType::SOLO;
    UIManager* ui = UIManager::Instance();
    // Solo play shows the timer and hides the shield panel and the leader table. Each of these
    // references may be empty, but the invulnerability flag is cleared in any case.
    if (ui->shieldTimerPanel) ui->shieldTimerPanel->Object().SetActive(false);
    if (ui->timerAnimator) ui->timerAnimator->Object().SetActive(true);
    match->invulnerbability = false;
    if (ui->leaderTable) ui->leaderTable->SetActive(false);
    auto best = [] { GameManager::Instance()->SetSoloBestScore(PlayerTeamSize()); };
    match->playerWin().AddListener(best);
    match->timeOut().AddListener(best);
    StoreName();
    ui->ShowGamePanel();
    DataContainer::Instance()->SetNPCSkin();
}

// Runs on every tap of the solo button, also during the tutorial.
void Menu::SetSoloType() {
    // A later classic start overwrites this, since StartButton sets CLASSIC itself.
    GameStatManager::Instance()->currentGameType = enGameType::SOLO;
}

}  // namespace game

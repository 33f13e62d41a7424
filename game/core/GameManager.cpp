/*
 * Runs the start of a match scene and its clocks, and keeps the counters that outlive it. OnCreate
 * loads the stored values; OnStart depends on them to count the game, choose between tutorial and
 * daily grant, dress the player and spend a free spin. After that OnFrame advances either the
 * peace time or the countdown, and only while the shared state is GAME. The screens and the
 * tutorial are reached through links that may be empty, so each use tests them first.
 */
#include "game/core/GameManager.h"

#include "engine/platform/LocalClock.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/time/Time.h"
#include "game/core/DataContainer.h"
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"

namespace game {

void GameManager::SetCountGames(int32_t value) {
    SaveManager::WriteThrough(countGames, "CountGames", value);
}

void GameManager::SetFreeSpin(int32_t value) {
    SaveManager::WriteThrough(freespin, "FreeSpin", value);
}

void GameManager::SetCountWinGames(int32_t value) {
    SaveManager::WriteThrough(countWinGames, "CountWinGames", value);
    // Every third win offers the rate prompt and starts the count again.
    if (countWinGames > 2) {
        // The nested call stores 0 and goes no deeper, since 0 is not above 2.
        SetCountWinGames(0);
        if (IMatchScreens* ui = screens.Get()) ui->ShowRate();
    }
}

void GameManager::SetBestScore(int32_t value) {
    KeepGreater(bestScore, "BestScore", value);
}

void GameManager::SetSoloBestScore(int32_t value) {
    KeepGreater(soloBestScore, "SoloBestScore", value);
}

void GameManager::KeepGreater(int32_t& best, const char* key, int32_t value) {
    if (value > best) SaveManager::WriteThrough(best, key, value);
}

void GameManager::SetTutorialIsPassed(int32_t value) {
    tutorialIsPassed = value;
    SaveManager::SetKey("PassedTutorial", int32_t{1});  // any caller means "passed"
}

void GameManager::OnCreate() {
    countGames = SaveManager::GetKey("CountGames", int32_t{0});
    countWinGames = SaveManager::GetKey("CountWinGames", int32_t{0});
    freespin = SaveManager::GetKey("FreeSpin", int32_t{0});
    bestScore = SaveManager::GetKey("BestScore", int32_t{0});
    soloBestScore = SaveManager::GetKey("SoloBestScore", int32_t{0});
    tutorialIsPassed = SaveManager::GetKey("PassedTutorial", int32_t{0});
}

void GameManager::OnStart() {
    GetWorld().SetTargetFrameRate(60);
    // Counts scene starts, not finished matches: a first launch loads 0 and stores 1.
    SetCountGames(CountGames() + 1);
    const bool privacyAccepted = SaveManager::GetKey("PrivacyPolicyOnStart", int32_t{0}) != 0;
    bool passed = tutorialIsPassed > 0;
    if (!passed) {
        if (privacyAccepted) StartTutorial();
        // Read again because the tutorial may be marked as passed while StartTutorial runs; the
        // branch below then applies in this same start.
        passed = tutorialIsPassed > 0;
    }
    if (passed) {
        StopTutorial();
        if (ITutorSteps* steps = tutorial.Get()) steps->HideTutor();
        if (privacyAccepted) SetData();
    }
    // Has to come before DataContainer::SetNPCSkin, which removes presets and so breaks the match
    // between skin number and index.
    SetPlayerSkin();
    if (freespin >= 1 && tutorialIsPassed >= 1) {
        // Cleared before the roulette is shown, so the spin is not offered again at the next
        // start. A stock of 3 also drops to 0 and opens the roulette once.
        SetFreeSpin(0);
        DataContainer::Instance()->SetAcceptRoulete(1);
        if (IMatchScreens* ui = screens.Get()) ui->ShowRoulete();
    }
}

void GameManager::StartTutorial() {
    // Any state other than GAME makes OnFrame return early, so both clocks stand still during the
    // tutorial.
    GameStatManager::Instance()->curGameState = enGameState::TUTORIAL;
    if (ITutorSteps* steps = tutorial.Get()) steps->StartTutor();
}

void GameManager::StopTutorial() {
    if (ITutorSteps* steps = tutorial.Get()) steps->StopingAll();
}

void GameManager::SetData() {
    // Only the day of the month counts: the grant comes again on any day whose number differs.
    const int today = eng::LocalClock::Now().day;
    DataContainer* profile = DataContainer::Instance();
    // SaveDay defaults to 0, which is no day of the month, so a first launch gets the grant. The
    // day is stored before the roulette opens, and a restart on the same day stops here.
    if (today == profile->SaveDay()) return;
    profile->SetSaveDay(today);
    profile->SetAcceptRoulete(1);
    SetChest();
}

void GameManager::SetChest() {
    if (IMatchScreens* ui = screens.Get()) ui->ShowRoulete();
}

void GameManager::SetPlayerSkin() {
    const DataContainer* profile = DataContainer::Instance();
    const int32_t index = profile->SkinIndex();
    // A stored skin number the catalogue does not have (a shorter catalogue than when it was
    // chosen) leaves the leader in its scene look rather than reading past the list.
    if (index < 0 || static_cast<std::size_t>(index) >= profile->presets.size()) return;
    const DataContainer::CharacterPreset& skin = profile->presets[static_cast<std::size_t>(index)];
    if (onPlayerSkin) onPlayerSkin(skin.mesh, skin.material);
    if (playerMesh) {
        playerMesh->skin = skin.mesh;
        playerMesh->tint = skin.material;
    }
}

void GameManager::OnFrame() {
    GameStatManager* stats = GameStatManager::Instance();
    if (stats->curGameState != enGameState::GAME) return;
    // Peace time holds the countdown back for as long as the flag is on, even once its seconds are
    // used up. A SOLO match ignores the flag and counts down at once.
    if (invulnerbability && stats->currentGameType != enGameType::SOLO) {
        InvulnerabilityTimer();
    } else {
        Timer();
    }
}

void GameManager::InvulnerabilityTimer() {
    if (invulnerabilityTime <= 0.0f) return;
    invulnerabilityTime -= eng::Time::DeltaTime();
    if (IMatchScreens* ui = screens.Get()) ui->ShieldTimerUpdate();
}

void GameManager::Timer() {
    const float minutes = timerMinuts;
    float seconds = timerSeconds;
    // Borrows a minute: 2 min 0 s becomes 1 min 59 s. This frame subtracts no time and does not
    // refresh the text.
    if (minutes > 0.0f && seconds <= 0.0f) {
        timerSeconds = 59.0f;
        timerMinuts = minutes - 1.0f;
        return;
    }
    if (seconds <= 0.0f && minutes <= 0.0f) {
        // Raised on every frame that finds both values used up, until the state leaves GAME and
        // OnFrame stops calling.
        timeOut_.Invoke();
        // A listener may have added seconds during the event, so the field is read again and the
        // count goes on in this frame.
        seconds = timerSeconds;
    }
    if (seconds > 0.0f) {
        timerSeconds = seconds - eng::Time::DeltaTime();
        if (IMatchScreens* ui = screens.Get()) ui->UpdateTimerText();
    }
}

}  // namespace game

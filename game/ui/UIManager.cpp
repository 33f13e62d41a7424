/*
 * Switches the game between its full-screen panels and launches the match. Most Show methods
 * follow one path: close the other windows, turn on their own panel, then fire its entry
 * animation. OnCreate ties the end screens and result texts to the match's events, and
 * ButtonAssign ties the menu's buttons to their actions. A launch runs from ShowGamePanel through
 * FakeServerImmitation to StartMatchNow, directly for solo and after the loading bar otherwise.
 * While the shared game state is TUTORIAL, the launch, the shop, the roulette and the two address
 * buttons do nothing of their own.
 */
#include "game/ui/UIManager.h"

#include "engine/anim/Animator.h"
#include "engine/platform/AddressOpener.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsTimer.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/ui/Tutorial.h"

namespace game {
namespace {

void SetOn(const eng::Ref<eng::SceneObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}

// The entry animation of a panel that has one.
void FireShow(const eng::Ref<eng::SceneObject>& panel) {
    if (!panel) return;
    if (auto* animator = panel->GetComponent<eng::Animator>()) animator->SetTrigger("Show");
}

// Listeners add up, so one button can be bound more than once; the shop button gets both its
// action and the tutorial step. An unassigned button is skipped.
void Bind(const eng::Ref<eng::Button>& button, std::function<void()> listener) {
    if (button) button->onClick.AddListener(std::move(listener));
}

}  // namespace

bool UIManager::InTutorial() const {
    return GameStatManager::Instance()->curGameState == enGameState::TUTORIAL;
}

void UIManager::OnCreate() {
    npcManager_ = GetWorld().FindFirstOfType<NPCManager>();
    GameManager* match = GameManager::Instance();
    match->playerDie().AddListener([this] { SetPlayerKilled(); });
    match->playerDie().AddListener([this] { SHowGameOver(); });
    match->playerWin().AddListener([this] { ShowWin(); });
    match->playerWin().AddListener([this] { SetWinLeaderPanel(); });
    match->playerWin().AddListener([this] { WinCount(); });
    if (DieInformation) {
        // Looked up once. Without a "Text" child dieInformText_ stays empty, and
        // ShowDieInformation skips that line of the feed.
        if (eng::Transform* line = DieInformation->GetTransform().Find("Text"))
            dieInformText_ = line->Object().GetComponent<eng::Text>();
    }
    match->timeOut().AddListener([this] { SetLeaderBoardOnTimeOut(); });
    match->playerWin().AddListener([this] { SetFinalScore(); });
    ButtonAssign();
}

void UIManager::OnStart() {
    InvokeRepeating([this] { SetLeaderTabel(); }, 0.05f, 0.1f);
    BestScoreUpdate();
    StartRoutine(MeneBestScoreAnimUpdater());
}

void UIManager::ButtonAssign() {
    Bind(privacyPolicyButton, [this] { PrivacyPolicyButton(); });
    Bind(moreGamesButton, [this] { MoreGamesButton(); });
    Bind(rouleteButton, [this] { ShowRoulete(); });
    Bind(freeSpin, [this] { ButtonFreeSpin(); });
    Bind(shopButton, [this] { ShopButton(); });
    // These four buttons report to the tutorial beside their own action. The actions return early
    // in the TUTORIAL state, so such a press then serves the tutorial alone. The tutor ref is read
    // at the press, not when the listener is bound.
    auto tutorStep = [this] {
        if (tutor) tutor->ClickOnButton();
    };
    Bind(shopButton, tutorStep);
    Bind(rouleteButton, tutorStep);
    Bind(privacyPolicyButton, tutorStep);
    Bind(moreGamesButton, tutorStep);
}

// The loading panel is not in this list; StartMatchNow turns it off when the match begins.
void UIManager::CloseAllWindow() {
    for (const auto* window : {&soloTimeOutPanel, &winPanel, &gameOverPanel, &TimeOutPanel, &menuPanel, &gamePanel,
                               &shopPanel, &rouletePanel})
        SetOn(*window, false);
}

void UIManager::ShowMenu() {
    CloseAllWindow();
    SetCharacterOnMenu();
    SetOn(menuPanel, true);
    // Until the tutorial is passed the menu comes without its entry animation.
    if (GameManager::Instance()->TutorialIsPassed() != 0) FireShow(menuPanel);
    SetOn(camerasObject, true);
}

void UIManager::ShowGamePanel() {
    if (InTutorial()) return;
    CloseAllWindow();
    FakeServerImmitation();
}

void UIManager::FakeServerImmitation() {
    if (GameStatManager::Instance()->currentGameType == enGameType::SOLO) {
        StartMatchNow(true);
        return;
    }
    StartRoutine(FakeLoading());
}

// The classic mode pretends to reach a game server: a bar that fills in about 3.33 s of game time.
eng::Routine UIManager::FakeLoading() {
    SetOn(loadingPanel, true);
    eng::Image* bar = loadingBar.Get();
    // Stands in for the bar's fill when no bar is assigned, so the wait still ends and the match
    // still starts.
    float fill = 0.0f;
    if (bar) bar->fillAmount = 0.0f;
    while ((bar ? bar->fillAmount : fill) < 1.0f) {
        co_await eng::WaitForEndOfFrame();
        // Progress is read back from the bar and grows with frame time: a frame of 0.02 s adds 0.3
        // * 0.02 = 0.006, which takes about 167 frames to fill.
        fill = (bar ? bar->fillAmount : fill) + LOADING_SPEED * eng::Time::DeltaTime();
        if (bar) bar->fillAmount = fill;
    }
    StartMatchNow(false);
}

// The solo start switches the character rigs off before the leaders are placed; the loading
// screen's end places them first.
void UIManager::StartMatchNow(bool camerasFirst) {
    SetOn(gamePanel, true);
    // Raised before LeadersSpawn in both modes, so a listener can't count on the leaders that call
    // places.
    GameEventManager::Instance()->startGame().Invoke();
    SetOn(loadingPanel, false);
    if (camerasFirst) OffCamerasObject();
    if (npcManager_) npcManager_->LeadersSpawn();
    if (!camerasFirst) OffCamerasObject();
}

void UIManager::WinCount() {
    GameStatManager* stats = GameStatManager::Instance();
    // The WIN state doubles as the mark that this win is counted. If playerWin fires twice with 4
    // wins stored, the first call stores 5 and the second returns here.
    if (stats->curGameState == enGameState::WIN) return;
    stats->curGameState = enGameState::WIN;
    GameManager* match = GameManager::Instance();
    match->SetCountWinGames(match->CountWinGames() + 1);
}

void UIManager::ShowWin() {
    CloseAllWindow();
    SetOn(winPanel, true);
    FireShow(winPanel);
    GameManager* match = GameManager::Instance();
    // Either enough time or enough matches brings the banner. Both branches clear the match count,
    // but only this one restarts the timer: with 90 s elapsed and 3 matches counted, the other
    // branch shows the banner and the timer keeps its 90 s. Without an AdsTimer the match count
    // alone decides.
    if (AdsTimer::singleton && AdsTimer::singleton->currentTime >= FULL_SCREEN_AD_SECONDS) {
        AdsTimer::singleton->currentTime = 0.0f;
        match->SetCountGames(0);
        AdsManager::ShowPageBanner();
    } else if (match->CountGames() >= FULL_SCREEN_AD_MATCHES) {
        match->SetCountGames(0);
        AdsManager::ShowPageBanner();
    }
}

void UIManager::SHowGameOver() {
    CloseAllWindow();
    SetOn(gameOverPanel, true);
    FireShow(gameOverPanel);
}

void UIManager::ShowTimeOut() {
    CloseAllWindow();
    SetOn(TimeOutPanel, true);
    FireShow(TimeOutPanel);
}

void UIManager::ShowSoloTimeOut() {
    CloseAllWindow();
    SetOn(soloTimeOutPanel, true);
    // The count is written before the entry animation is fired, so the panel doesn't enter with an
    // old number.
    UpdateSoloTeamCountText();
    FireShow(soloTimeOutPanel);
}

void UIManager::ShowShop() {
    if (InTutorial()) return;
    CloseAllWindow();
    SetOn(shopPanel, true);
    FireShow(shopPanel);
}

void UIManager::ShowRoulete() {
    if (InTutorial()) return;
    CloseAllWindow();
    SetOn(rouletePanel, true);
    FireShow(rouletePanel);
}

void UIManager::ShowRate() {
    CloseAllWindow();
    SetOn(ratePanel, true);
}

void UIManager::HideRouleteButton() {
    if (rouleteButton) rouleteButton->Object().SetActive(false);
}

void UIManager::ShopButton() {
    // This check must come before the state is set. Writing SHOP first would erase TUTORIAL, and
    // the same check inside ShowShop would then let the shop open.
    if (InTutorial()) return;
    GameStatManager::Instance()->curGameState = enGameState::SHOP;
    ShowShop();
}

void UIManager::PrivacyPolicyButton() {
    if (InTutorial()) return;
    OpenAddress(privacyPolicy);
}

void UIManager::MoreGamesButton() {
    if (InTutorial()) return;
    OpenAddress(moreGames);
}

void UIManager::OpenAddress(const std::string& address) {
    // A refused or failed opening is logged by the opener; the tap then opens nothing.
    const eng::Status opened = eng::AddressOpener::Open(address);
    (void)opened;
}

void UIManager::ButtonFreeSpin() {
    GameManager::Instance()->SetFreeSpin(1);
    Reload();
}

void UIManager::Reload() {
    if (reloadScene)
        reloadScene();
    else
        GetWorld().ReloadScene();
}

void UIManager::SetCharacterOnMenu() {
    OnNeedCameraObject();
    DataContainer* profile = DataContainer::Instance();
    const int32_t index = profile->SkinIndex();
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // An index outside the icons keeps the present picture.
    if (characterImage && index >= 0 && static_cast<std::size_t>(index) < profile->icons.size())
        characterImage->texture = profile->icons[static_cast<std::size_t>(index)];
}

// Shows the rig of the chosen skin. With skin 2, children 0 and 1 get "Show" false but stay active
// or inactive as they were, child 2 is switched on and shown, and the loop stops there, leaving
// child 3 and later untouched. A rig without a "Mesh" child is still switched on, just without the
// animation and the turn.
void UIManager::OnNeedCameraObject() {
    if (!camerasObject) return;
    camerasObject->SetActive(true);
    const int32_t skin = DataContainer::Instance()->SkinIndex();
    eng::Transform& rigs = camerasObject->transform;
    for (int i = 0; i < rigs.ChildCount(); ++i) {
        eng::Transform* rig = rigs.GetChild(i);
        eng::Transform* mesh = rig->Find("Mesh");
        eng::Animator* model = mesh ? mesh->Object().GetComponent<eng::Animator>() : nullptr;
        if (i < skin) {
            if (model) model->SetBool("Show", false);
            continue;
        }
        if (i == skin) {
            rig->Object().SetActive(true);
            // glm's quaternion constructor takes w first, so this is the identity: the model faces
            // its rest direction again, whatever turn it had.
            if (mesh) mesh->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (model) model->SetBool("Show", true);
            break;
        }
    }
    camerasObject->SetActive(true);
}

// Turns off the rigs and not their holder, which is why OnNeedCameraObject has to switch the
// chosen rig on again and not only camerasObject.
void UIManager::OffCamerasObject() {
    if (!camerasObject) return;
    eng::Transform& rigs = camerasObject->transform;
    for (int i = 0; i < rigs.ChildCount(); ++i) rigs.GetChild(i)->Object().SetActive(false);
}

}  // namespace game

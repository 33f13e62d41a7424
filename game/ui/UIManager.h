#pragma once
#include <functional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/core/MatchScreens.h"
#include "game/core/Singleton.h"

namespace eng {
class Animator;
class Button;
class Image;
class RawImage;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class NPCManager;
class Tutorial;

// The game's screens: which panel shows when, what opens and closes each, the state each step
// sets, how a match is launched (with the classic mode's loading bar), the menu's own buttons and
// its character display; and the texts and tables the screens show (countdown, peace time,
// rankings, kill feed, scores, the menu's best-score line). One lives for one pass of the scene:
// menu, one match, one end screen, then a reload.
class UIManager : public Singleton<UIManager>, public IMatchScreens {
public:
    // Screens and the menu's buttons.
    eng::Ref<eng::SceneObject> winPanel;
    eng::Ref<eng::SceneObject> gameOverPanel;
    eng::Ref<eng::SceneObject> gamePanel;
    eng::Ref<eng::SceneObject> menuPanel;
    eng::Ref<eng::Button> privacyPolicyButton;
    eng::Ref<eng::Button> moreGamesButton;
    eng::Ref<eng::Button> shopButton;
    eng::Ref<eng::RawImage> characterImage;
    std::string moreGames;
    std::string privacyPolicy;
    eng::Ref<eng::SceneObject> shopPanel;
    eng::Ref<eng::SceneObject> TimeOutPanel;
    eng::Ref<eng::SceneObject> soloTimeOutPanel;
    eng::Ref<eng::SceneObject> rouletePanel;
    eng::Ref<eng::Button> rouleteButton;
    eng::Ref<eng::SceneObject> loadingPanel;
    eng::Ref<eng::Image> loadingBar;
    eng::Ref<eng::SceneObject> ratePanel;
    eng::Ref<eng::Button> freeSpin;
    eng::Ref<eng::SceneObject> camerasObject;  // one rig per skin, child i for skin i, each with a "Mesh"
    eng::Ref<Tutorial> tutor;

    // Texts and tables.
    eng::Ref<eng::Animator> DieInformation;  // kill feed: bool "Show"
    eng::Ref<eng::Text> dieInformationKillerName;
    eng::Ref<eng::Text> finalTextScore;
    eng::Ref<eng::Text> timerText;
    eng::Ref<eng::Text> bestScoreText;
    eng::Ref<eng::SceneObject> timeOutLeaderBoard;
    eng::Ref<eng::Text> soloFinishTeamCount;
    eng::Ref<eng::Animator> timerAnimator;     // bool "Show" (last seconds), trigger "ShowTimer"
    eng::Ref<eng::Animator> shieldTimerPanel;  // bool "Hide"
    eng::Ref<eng::Text> shieldTimerText;
    eng::Ref<eng::Text> playerKilled;
    eng::Ref<eng::Text> dieDescription;
    eng::Ref<eng::SceneObject> winLeaderTable;
    eng::Ref<eng::SceneObject> leaderTable;

    // Reloads the active scene (the world's reload); none: the current world's.
    std::function<void()> reloadScene;
    // Told of every kill notice, in order (the match report listens).
    std::function<void(const std::string& killer, const std::string& victim)> onKillNotice;

    static constexpr float FULL_SCREEN_AD_SECONDS = 120.0f;
    static constexpr int32_t FULL_SCREEN_AD_MATCHES = 3;
    static constexpr float LOADING_SPEED = 0.3f;      // of the bar per second of game time
    static constexpr float KILL_FEED_SECONDS = 2.0f;  // real time
    static constexpr float BEST_SCORE_FADE = 0.4f;    // alpha per second of game time
    static constexpr float BEST_SCORE_HOLD = 1.2f;    // seconds, scaled

    void OnCreate() override;
    void OnStart() override;

    // Screen flow.
    void CloseAllWindow();
    void ShowMenu();
    void ShowGamePanel();
    void ShowWin();
    void SHowGameOver();
    void ShowTimeOut();
    void ShowSoloTimeOut();
    void ShowShop();
    void ShowRate() override;
    void ShowRoulete() override;
    void HideRouleteButton() override;

    // Texts.
    void UpdateTimerText() override;
    void ShieldTimerUpdate() override;
    void SetPlayerKilled();
    void ShowDieInformation(const std::string& _killerName, const std::string& _victimName,
                            const glm::vec4& _color) override;
    void BestScoreUpdate();

    // The kill feed's first line (the "Text" child of the feed), found when created.
    eng::Text* DieInformText() const { return dieInformText_.Get(); }

private:
    void ButtonAssign();
    void PrivacyPolicyButton();
    void MoreGamesButton();
    void ShopButton();
    void ButtonFreeSpin();
    void FakeServerImmitation();
    eng::Routine FakeLoading();
    void StartMatchNow(bool camerasFirst);
    void WinCount();
    void SetCharacterOnMenu();
    void OnNeedCameraObject();
    void OffCamerasObject();

    void SetLeaderTabel();
    void SetLeaderBoardOnTimeOut();
    void SetWinLeaderPanel();
    void SetFinalScore();
    void UpdateSoloTeamCountText();
    eng::Routine MeneBestScoreAnimUpdater();

    void OpenAddress(const std::string& address);
    void Reload();
    bool InTutorial() const;

    eng::Ref<NPCManager> npcManager_;
    eng::Ref<eng::Text> dieInformText_;
};

}  // namespace game

#pragma once
#include <functional>
#include <string_view>

#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

namespace game {

// The game's face of advertising: rewarded videos with or without a confirmation panel, whose
// action runs only when the video was watched to the end, and full-screen ads between matches.
// Small animated panels (triggers "Show" and "Hide") go with the video: the question, loading,
// finished, not finished, not loaded. The operations are static and work on the scene's one
// instance; the ad network adapter does the showing.
class AdsManager : public Singleton<AdsManager> {
public:
    using Action = std::function<void()>;

    // The scale a panel starts from before its entry animation takes it to its own size.
    static constexpr float PANEL_START_SCALE_X = 1.6f;
    static constexpr float PANEL_START_SCALE_Y = 0.5f;

    bool isShowPanelQuestion = false;
    eng::Ref<eng::Animator> panelQuestionRewardsAds;  // children "TextProduct", "TextCharge", "OK", "NO"
    bool isShowPanelLoad = false;
    eng::Ref<eng::Animator> panelLoad;  // child "Close"
    bool isShowPanelFinish = false;
    eng::Ref<eng::Animator> panelFinish;
    bool isShowPanelNoFinish = false;
    eng::Ref<eng::Animator> panelNoFinish;
    bool isShowPanelVideoNoLoaded = false;
    eng::Ref<eng::Animator> panelVideoNoLoaded;
    Action funcClosePanelLoad;  // run when the player closes the loading panel; empty: none
    bool isShowQuestion = false;

    // Asks first; "OK" plays the video, "NO" runs _funcButtonNo. rewardIsCharge picks the
    // question's text: a charge ("TextCharge") or a product ("TextProduct").
    static void ShowRewardedVideo(Action _funcAfterVideo, Action _funcButtonNo, Action _funcClosePanelLoad,
                                  bool rewardIsCharge);
    static void ShowRewardedVideoWithoutConfirmation(Action _funcAfterVideo);
    static bool IsReadyRewardedVideo();
    static void ShowPageBanner();
    static bool IsReadyPageBanner();
    static void CloseCurrentPanelQuestion();

    // A panel's part by name ("OK", "TextCharge", ...), at any depth: the card's layout may nest it.
    static eng::SceneObject* Part(const eng::Animator& panel, std::string_view name);

private:
    void ShowRewardedVideoLocal(Action _funcAfterVideo, Action _funcButtonNo, Action _funcClosePanelLoad,
                                bool rewardIsCharge);
    void ShowRewardedVideoWithoutConfirmationLocal(Action _funcAfterVideo);
    void ShowPageBannerLocal();
    void CloseCurrentPanelQuestionLocal();
    void ButtonAdsOk(Action _funcAfterVideo);
    void ButtonAdsNo(const Action& _funcButtonNo);
    void OnVideoFinished(const Action& _funcAfterVideo);
    void OnVideoNoFinished();
    void OnVideoNoLoaded();
    void HideLoadPanel();
    void BindCloseLoad();
    static void ShowPanel(eng::Animator& _anim);
};

}  // namespace game

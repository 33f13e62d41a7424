/*
 * Runs a rewarded video from the question to its outcome. A request binds the question panel's
 * buttons; accepting it replaces the adapter's three result listeners, raises the loading panel if
 * that is switched on, and asks the adapter for the video. The result then dismisses the loading
 * panel and may show a panel of its own. Between these steps isShowQuestion tells whether a
 * question is open, and funcClosePanelLoad keeps the loading panel's close action. Requests
 * without confirmation enter at the accepting step, and full-screen ads go straight to the
 * adapter.
 */
#include "game/ads/AdsManager.h"

#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdNetworkBackground.h"

namespace game {
namespace {

// A part by name, at any depth under ROOT.
eng::SceneObject* Find(const eng::Transform& root, std::string_view name) {
    // Depth first: a child is tested before its own descendants, and its whole subtree before the
    // next sibling, so the first match in that order wins when names repeat. The root itself is
    // not tested.
    for (int i = 0; i < root.ChildCount(); ++i) {
        eng::Transform* child = root.GetChild(i);
        if (child->Object().Name() == name) return &child->Object();
        if (eng::SceneObject* found = Find(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

eng::SceneObject* AdsManager::Part(const eng::Animator& panel, std::string_view name) {
    return Find(panel.GetTransform(), name);
}

void AdsManager::ShowRewardedVideo(Action _funcAfterVideo, Action _funcButtonNo, Action _funcClosePanelLoad,
                                   bool rewardIsCharge) {
    AdsManager* ads = Instance();
    // With the question switched off the request ends here: none of the three actions is stored or
    // run.
    if (!ads->isShowPanelQuestion) {
        eng::Log::Error("ads", "isShowPanelQuestion = false");
        return;
    }
    ads->ShowRewardedVideoLocal(std::move(_funcAfterVideo), std::move(_funcButtonNo), std::move(_funcClosePanelLoad),
                                rewardIsCharge);
}

void AdsManager::ShowRewardedVideoWithoutConfirmation(Action _funcAfterVideo) {
    Instance()->ShowRewardedVideoWithoutConfirmationLocal(std::move(_funcAfterVideo));
}

bool AdsManager::IsReadyRewardedVideo() {
    return AdNetworkBackground::Instance()->IsReadyRewardedAds();
}

void AdsManager::ShowPageBanner() {
    Instance()->ShowPageBannerLocal();
}

bool AdsManager::IsReadyPageBanner() {
    return AdNetworkBackground::Instance()->IsReadyPageAds();
}

void AdsManager::CloseCurrentPanelQuestion() {
    Instance()->CloseCurrentPanelQuestionLocal();
}

void AdsManager::ShowRewardedVideoLocal(Action _funcAfterVideo, Action _funcButtonNo, Action _funcClosePanelLoad,
                                        bool rewardIsCharge) {
    assert(panelQuestionRewardsAds && "the confirmation panel is on, but the scene gave none");
    eng::Animator& question = *panelQuestionRewardsAds;
    // Both texts are set on every request, because the panel is reused and keeps what the previous
    // one left.
    if (eng::SceneObject* product = Part(question, "TextProduct")) product->SetActive(!rewardIsCharge);
    if (eng::SceneObject* charge = Part(question, "TextCharge")) charge->SetActive(rewardIsCharge);
    // An empty argument leaves the stored close action as it is.
    if (_funcClosePanelLoad) funcClosePanelLoad = std::move(_funcClosePanelLoad);
    ShowPanel(question);
    isShowQuestion = true;
    eng::Ref<AdsManager> self(this);
    if (eng::SceneObject* ok = Part(question, "OK"); ok && ok->GetComponent<eng::Button>()) {
        eng::Button& button = *ok->GetComponent<eng::Button>();
        // The button outlives a single question, so the earlier listeners go first; otherwise one
        // tap would also run the actions of previous requests.
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([self, after = std::move(_funcAfterVideo)] {
            if (self) self->ButtonAdsOk(after);
        });
    }
    if (eng::SceneObject* no = Part(question, "NO"); no && no->GetComponent<eng::Button>()) {
        eng::Button& button = *no->GetComponent<eng::Button>();
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([self, declined = std::move(_funcButtonNo)] {
            if (self) self->ButtonAdsNo(declined);
        });
    }
}

void AdsManager::ShowRewardedVideoWithoutConfirmationLocal(Action _funcAfterVideo) {
    // No question is needed here, but if one is open, accepting hides it too, without running
    // either of its actions.
    ButtonAdsOk(std::move(_funcAfterVideo));
}

void AdsManager::ShowPageBannerLocal() {
    AdNetworkBackground::Instance()->ShowPageAds();
}

void AdsManager::CloseCurrentPanelQuestionLocal() {
    // No refusal action is passed, so the one given with the request does not run. The flag keeps
    // a "Hide" from reaching a panel that has no open question.
    if (isShowQuestion) ButtonAdsNo(nullptr);
}

void AdsManager::ButtonAdsOk(Action _funcAfterVideo) {
    if (isShowQuestion && panelQuestionRewardsAds) panelQuestionRewardsAds->SetTrigger("Hide");
    // Only the latest request is answered: an earlier one's action is dropped with its listeners.
    // The manager goes with its scene while the adapter stays, hence the live check.
    AdNetworkBackground* adapter = AdNetworkBackground::Instance();
    eng::Ref<AdsManager> self(this);
    adapter->RewardedVideoFinished().RemoveAllListeners();
    adapter->RewardedVideoSkipped().RemoveAllListeners();
    adapter->RewardedVideoFailed().RemoveAllListeners();
    adapter->RewardedVideoFinished().AddListener([self, after = std::move(_funcAfterVideo)] {
        if (self) self->OnVideoFinished(after);
    });
    adapter->RewardedVideoSkipped().AddListener([self] {
        if (self) self->OnVideoNoFinished();
    });
    adapter->RewardedVideoFailed().AddListener([self] {
        if (self) self->OnVideoNoLoaded();
    });
    // Cleared before the request goes out: from here on CloseCurrentPanelQuestion does nothing.
    isShowQuestion = false;
    // The loading panel comes before the request: a network that answers at once must find it
    // up, or it would stay over the finished video.
    if (isShowPanelLoad) BindCloseLoad();
    adapter->ShowRewardewAds();
}

void AdsManager::BindCloseLoad() {
    assert(panelLoad && "the loading panel is on, but the scene gave none");
    ShowPanel(*panelLoad);
    eng::SceneObject* close = Part(*panelLoad, "Close");
    eng::Button* button = close ? close->GetComponent<eng::Button>() : nullptr;
    // Without a usable button the panel is still up, and only a result takes it down.
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // The close action is read when tapped: a result that arrived meanwhile has cleared it.
    eng::Ref<AdsManager> self(this);
    button->onClick.AddListener([self] {
        if (!self) return;
        // Closing the panel does not cancel the video: the adapter's listeners stay bound, so a
        // later result is still handled.
        if (self->funcClosePanelLoad) self->funcClosePanelLoad();
        if (self->panelLoad) self->panelLoad->SetTrigger("Hide");
    });
}

void AdsManager::HideLoadPanel() {
    if (!isShowPanelLoad) return;
    // Cleared before the panel animates away, so a tap on "Close" during that time runs no action.
    funcClosePanelLoad = nullptr;
    if (panelLoad && panelLoad->IsActiveAndEnabled()) panelLoad->SetTrigger("Hide");
}

void AdsManager::OnVideoFinished(const Action& _funcAfterVideo) {
    HideLoadPanel();
    if (isShowPanelFinish && panelFinish) ShowPanel(*panelFinish);
    // The action runs last and does not depend on the finish panel, which may be switched off or
    // absent.
    if (_funcAfterVideo) _funcAfterVideo();
}

// A skipped or failed video is not reported to the caller: this handler and the next take no
// action and only change panels.
void AdsManager::OnVideoNoFinished() {
    HideLoadPanel();
    if (isShowPanelNoFinish && panelNoFinish) ShowPanel(*panelNoFinish);
}

void AdsManager::OnVideoNoLoaded() {
    HideLoadPanel();
    if (isShowPanelVideoNoLoaded && panelVideoNoLoaded) ShowPanel(*panelVideoNoLoaded);
}

void AdsManager::ButtonAdsNo(const Action& _funcButtonNo) {
    // The refusal action runs while the question still counts as open. The loading panel's close
    // action is dropped after it, since no video follows a refusal.
    if (_funcButtonNo) _funcButtonNo();
    funcClosePanelLoad = nullptr;
    if (panelQuestionRewardsAds) panelQuestionRewardsAds->SetTrigger("Hide");
    isShowQuestion = false;
}

// The panel starts wide and flat; its "Show" animation brings it to its own size. A "Hide" still
// waiting from this frame would otherwise follow the show and take the panel away again.
void AdsManager::ShowPanel(eng::Animator& _anim) {
    // A panel of 100 by 100 units starts out 160 wide and 50 high.
    const glm::vec3 start(PANEL_START_SCALE_X, PANEL_START_SCALE_Y, 1.0f);
    if (auto* rect = _anim.GetComponent<eng::RectTransform>())
        rect->localScale = start;
    else
        _anim.GetTransform().SetLocalScale(start);
    _anim.Object().SetActive(true);
    _anim.ResetTrigger("Hide");
    _anim.SetTrigger("Show");
}

}  // namespace game

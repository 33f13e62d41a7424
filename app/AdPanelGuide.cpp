#include "app/AdPanelGuide.h"

#include "app/ScreenTaps.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdNetworkBackground.h"
#include "game/ads/AdsManager.h"

namespace app {
namespace {

// On screen and not on its way out.
bool Up(const eng::Ref<eng::Animator>& panel) {
    return panel && panel->Object().ActiveInHierarchy() && !panel->IsInState("Hide") && !panel->GetTrigger("Hide");
}

}  // namespace

bool AdPanelGuide::TapWhenIn(const eng::Animator& panel, const char* button) {
    // While it fades in, a panel lets taps through to the screen below.
    if (panel.GetTrigger("Show") || !panel.IsInState("Show") || panel.NormalizedTime() < 1.0f) return true;
    eng::SceneObject* target = game::AdsManager::Part(panel, button);
    if (target && TapMiddle(*target)) pause_ = TAP_PAUSE_FRAMES;
    return true;
}

bool AdPanelGuide::Act(eng::World&) {
    // The manager exists once something asked for an ad; before that no panel can be up.
    game::AdsManager* ads = game::AdsManager::instance.Get();
    if (!ads) return false;
    const bool loading = Up(ads->panelLoad);
    // A video on screen is the network's to end; only a wait for one that never comes runs out.
    const bool playing = game::AdNetworkBackground::Instance()->RewardedVideoPlaying();
    loadingFrames_ = loading && !playing ? loadingFrames_ + 1 : 0;
    const eng::Ref<eng::Animator>* results[] = {&ads->panelFinish, &ads->panelNoFinish, &ads->panelVideoNoLoaded};
    bool busy = Up(ads->panelQuestionRewardsAds) || loading;
    for (const auto* result : results) busy = busy || Up(*result);
    if (!busy) return false;
    if (pause_ > 0) {
        --pause_;
        return true;
    }
    if (Up(ads->panelQuestionRewardsAds)) return TapWhenIn(*ads->panelQuestionRewardsAds, "OK");
    for (const auto* result : results)
        if (Up(*result)) return TapWhenIn(**result, "OK");
    if (loadingFrames_ > LOADING_PATIENCE_FRAMES) return TapWhenIn(*ads->panelLoad, "Close");
    return true;
}

}  // namespace app

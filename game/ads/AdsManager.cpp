#include "game/ads/AdsManager.h"

#include "engine/platform/Log.h"

namespace game {

// The flow with its panels comes with the ad network adapter; until then every request is logged
// and nothing is shown, so no action runs.
void AdsManager::ShowRewardedVideo(Action, Action, Action, bool) {
    eng::Log::Info("ads", "no ad flow yet: rewarded video skipped");
}
void AdsManager::ShowRewardedVideoWithoutConfirmation(Action) {
    eng::Log::Info("ads", "no ad flow yet: rewarded video skipped");
}
bool AdsManager::IsReadyRewardedVideo() {
    return false;
}
void AdsManager::ShowPageBanner() {
    eng::Log::Info("ads", "no ad flow yet: full-screen ad skipped");
}
bool AdsManager::IsReadyPageBanner() {
    return false;
}
void AdsManager::CloseCurrentPanelQuestion() {}

}  // namespace game

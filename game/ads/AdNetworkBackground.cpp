#include "game/ads/AdNetworkBackground.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {

using eng::ads::enContentKind;
using eng::ads::enShowResult;
using eng::ads::Network;

void AdNetworkBackground::OnStart() {
    if (gameId.empty()) eng::Log::Error("ads", "gameId is empty");
    // The adapter of the run's first scene goes on; the one a reload brings steps aside.
    if (GetWorld().FindAllOfType<AdNetworkBackground>().size() > 1) {
        GetWorld().Destroy(&Object());
        return;
    }
    Object().KeepAcrossLoads();
    Initialize();
    if (loadBanerOnStart) ShowBanner();
}

void AdNetworkBackground::Initialize() {
    Network().Initialize(gameId, testMode);
    Network().InitializeBanner(gameId, testMode);
}

void AdNetworkBackground::ShowBanner() {
    enumeratorBanner = StartRoutine(ShowBannerWhenReady());
}

void AdNetworkBackground::HideBanner() {
    Network().BannerHide(false);
}

void AdNetworkBackground::ShowPageAds() {
    if (enumeratorPageAds != 0) StopRoutine(enumeratorPageAds);
    enumeratorPageAds = StartRoutine(ShowPageAdsWhenReady());
}

void AdNetworkBackground::ShowRewardewAds() {
    if (enumeratorRewardedAds != 0) StopRoutine(enumeratorRewardedAds);
    enumeratorRewardedAds = StartRoutine(ShowRewardedAdsWhenReady());
}

bool AdNetworkBackground::IsReadyRewardedAds() {
    return Network().IsReady(placementRewardedAdsId);
}

bool AdNetworkBackground::IsReadyPageAds() {
    return Network().IsReady(placementPageAdsId);
}

// A banner that has not loaded by the last check is shown all the same: the network shows it
// as soon as it can.
eng::Routine AdNetworkBackground::ShowBannerWhenReady() {
    Network().BannerLoad(BANNER_PLACEMENT);
    for (int counter = 0;; ++counter) {
        if (Network().BannerIsLoaded()) {
            Network().BannerShow(BANNER_PLACEMENT);
            co_return;
        }
        const bool last = counter >= LAST_BANNER_CHECK;
        if (last) Network().BannerShow(BANNER_PLACEMENT);
        Network().BannerLoad(BANNER_PLACEMENT);
        if (last) co_return;
        co_await eng::WaitForSeconds(POLL_SECONDS);
    }
}

eng::Routine AdNetworkBackground::ShowPageAdsWhenReady() {
    for (int counter = 0;; ++counter) {
        if (Network().IsReady(placementPageAdsId)) {
            const eng::ads::PlacementContent content = Network().GetPlacementContent(placementPageAdsId);
            if (content.kind == enContentKind::SHOWABLE_AD) Network().Show(content);
            co_return;
        }
        if (counter > LAST_AD_CHECK) co_return;  // dropped: nothing is reported
        co_await eng::WaitForSeconds(POLL_SECONDS);
    }
}

eng::Routine AdNetworkBackground::ShowRewardedAdsWhenReady() {
    for (int counter = 0;; ++counter) {
        if (Network().IsReady(placementRewardedAdsId)) {
            const eng::ads::PlacementContent content = Network().GetPlacementContent(placementRewardedAdsId);
            if (content.kind == enContentKind::SHOWABLE_AD) {
                // The adapter lives for the run, but a test's world may end before the network answers.
                eng::Ref<AdNetworkBackground> self(this);
                rewardedVideoPlaying_ = true;
                Network().Show(content, [self](enShowResult result) {
                    if (self) self->AdFinished(result);
                });
            }
            co_return;
        }
        if (counter > LAST_AD_CHECK) co_return;
        co_await eng::WaitForSeconds(POLL_SECONDS);
    }
}

void AdNetworkBackground::AdFinished(enShowResult result) {
    rewardedVideoPlaying_ = false;
    switch (result) {
        case enShowResult::FAILED:
            rewardedVideoFailed_.Invoke();
            return;
        case enShowResult::SKIPPED:
            rewardedVideoSkipped_.Invoke();
            return;
        case enShowResult::FINISHED:
            rewardedVideoFinished_.Invoke();
            return;
    }
    // Any other value the network may send is not a result the game knows: ignored.
}

}  // namespace game

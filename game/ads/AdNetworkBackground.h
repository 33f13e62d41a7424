#pragma once
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/scene/Routine.h"
#include "game/ads/AdResultEvent.h"
#include "game/core/Singleton.h"

namespace game {

// The one component that talks to the ad network: it starts the network, shows the banner, shows
// interstitials and rewarded videos once they are ready, and turns the network's report on a
// rewarded video into one of three events. One adapter serves the whole run: it survives scene
// reloads, and the copy a reloaded scene brings removes itself when it starts.
class AdNetworkBackground : public Singleton<AdNetworkBackground> {
public:
    static constexpr const char* BANNER_PLACEMENT = "banner";
    static constexpr float POLL_SECONDS = 0.25f;  // game time between readiness checks
    static constexpr int LAST_BANNER_CHECK = 31;  // the 32nd check shows the banner, loaded or not
    static constexpr int LAST_AD_CHECK = 30;      // past it, an unready ad is dropped

    std::string gameId;
    bool loadBanerOnStart = true;
    bool testMode = false;
    std::string placementPageAdsId = "video";
    std::string placementRewardedAdsId = "rewardedVideo";
    eng::RoutineId enumeratorBanner = 0;
    eng::RoutineId enumeratorPageAds = 0;
    eng::RoutineId enumeratorRewardedAds = 0;

    AdResultEvent& RewardedVideoFinished() { return rewardedVideoFinished_; }
    AdResultEvent& RewardedVideoSkipped() { return rewardedVideoSkipped_; }
    AdResultEvent& RewardedVideoFailed() { return rewardedVideoFailed_; }
    void SetRewardedVideoFinished(AdResultEvent event) { rewardedVideoFinished_ = std::move(event); }
    void SetRewardedVideoSkipped(AdResultEvent event) { rewardedVideoSkipped_ = std::move(event); }
    void SetRewardedVideoFailed(AdResultEvent event) { rewardedVideoFailed_ = std::move(event); }

    void OnStart() override;

    void ShowBanner();
    void HideBanner();
    // A new request of a kind replaces the one still waiting for readiness.
    void ShowPageAds();
    void ShowRewardewAds();
    bool IsReadyRewardedAds();
    bool IsReadyPageAds();
    // A rewarded video was shown and its result is still to come.
    bool RewardedVideoPlaying() const { return rewardedVideoPlaying_; }

private:
    void Initialize();
    void AdFinished(eng::ads::enShowResult result);
    eng::Routine ShowBannerWhenReady();
    eng::Routine ShowPageAdsWhenReady();
    eng::Routine ShowRewardedAdsWhenReady();

    AdResultEvent rewardedVideoFinished_;
    AdResultEvent rewardedVideoSkipped_;
    AdResultEvent rewardedVideoFailed_;
    bool rewardedVideoPlaying_ = false;
};

}  // namespace game

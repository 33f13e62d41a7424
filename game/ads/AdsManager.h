#pragma once
#include <functional>

#include "game/core/Singleton.h"

namespace game {

// The game's face of advertising: rewarded videos with or without a confirmation panel, whose
// action runs only when the video was watched to the end, and full-screen ads between matches.
// The operations are static and work on the scene's one instance.
class AdsManager : public Singleton<AdsManager> {
public:
    using Action = std::function<void()>;

    static void ShowRewardedVideo(Action _funcAfterVideo, Action _funcButtonNo, Action _funcClosePanelLoad,
                                  bool rewardIsCharge);
    static void ShowRewardedVideoWithoutConfirmation(Action _funcAfterVideo);
    static bool IsReadyRewardedVideo();
    static void ShowPageBanner();
    static bool IsReadyPageBanner();
    static void CloseCurrentPanelQuestion();
};

}  // namespace game

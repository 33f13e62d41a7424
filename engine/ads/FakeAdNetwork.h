#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace eng::ads {

// An ad network a test or a headless run scripts: when each placement becomes ready, what its
// content is, how shown videos end, when the banner has loaded. It draws nothing and records what
// was asked of it.
class FakeAdNetwork final : public IAdNetwork {
public:
    static constexpr int NEVER = -1;

    // Ready after this many readiness checks of the placement (0: at once; NEVER: never).
    void SetReadyAfter(const std::string& placementId, int checks) { readyAfter_[placementId] = checks; }
    // The same for every placement not set on its own (at first 0).
    void SetReadyAfterForAll(int checks) { readyAfterAll_ = checks; }
    void SetContentKind(enContentKind kind) { contentKind_ = kind; }
    // Every shown video ends at once with this result; none keeps it playing until Finish.
    void SetShowResult(std::optional<enShowResult> result) { showResult_ = result; }
    // Loaded after this many load requests (0: at the first; NEVER: never), counted from the start
    // or from the last hide that destroyed the banner.
    void SetBannerLoadedAfter(int loads) { bannerLoadedAfter_ = loads; }

    // Ends the video that plays with RESULT (any value, also outside the three).
    void Finish(enShowResult result);
    bool VideoPlaying() const { return static_cast<bool>(pending_); }

    struct Calls {
        int initialize = 0, initializeBanner = 0, readyChecks = 0, shows = 0, showsWithCallback = 0;
        int bannerLoads = 0, bannerShows = 0, bannerHides = 0;
        std::vector<std::string> shown;  // placement ids, in order
        std::string gameId;
        bool testMode = false;
    };
    const Calls& Asked() const { return calls_; }
    bool BannerShown() const { return bannerShown_; }

    void Initialize(const std::string& gameId, bool testMode) override;
    void InitializeBanner(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) override;
    PlacementContent GetPlacementContent(const std::string& placementId) override;
    void Show(const PlacementContent& content) override;
    void Show(const PlacementContent& content, std::function<void(enShowResult)> onFinish) override;
    void BannerLoad(const std::string& placementId) override;
    bool BannerIsLoaded() override;
    void BannerShow(const std::string& placementId) override;
    void BannerHide(bool destroy) override;

private:
    std::map<std::string, int> readyAfter_;
    std::map<std::string, int> checks_;
    int readyAfterAll_ = 0;
    enContentKind contentKind_ = enContentKind::SHOWABLE_AD;
    std::optional<enShowResult> showResult_ = enShowResult::FINISHED;
    int bannerLoadedAfter_ = 0;
    int bannerLoadsKept_ = 0;  // load requests since the banner was last destroyed
    bool bannerShown_ = false;
    std::function<void(enShowResult)> pending_;
    Calls calls_;
};

}  // namespace eng::ads

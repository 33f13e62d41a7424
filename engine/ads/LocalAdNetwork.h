#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdSettings.h"
#include "engine/platform/Random.h"

namespace eng::ads {

enum class enAdvertKind : unsigned char {
    INTERSTITIAL,    // a card the viewer closes once the close delay is over
    REWARDED_VIDEO,  // plays for its length; may be skipped after the skip delay
};

// The advert on screen now.
struct Advert {
    enAdvertKind kind = enAdvertKind::INTERSTITIAL;
    std::string placementId;
    const HouseAd* ad = nullptr;
    float elapsed = 0.0f;  // seconds of real time on screen
    uint32_t serial = 0;   // counts the shows: a new advert has a new number
};

// Our own ad network, standing where a third-party one would: placements fill a fill delay after
// they are first asked about (or after their last show), with the fill rate's chance, else they try
// again one delay later; a show fails at once with the failure rate's chance. A show with a finish
// callback plays a rewarded video, one without shows an interstitial. The banner loads a load time
// after a request. Nothing here draws: the overlay reads Showing() and the banner's state, and
// calls Close and Skip for the viewer. Time moves only through Advance, in seconds of real time.
class LocalAdNetwork final : public IAdNetwork {
public:
    // SEED drives the fill and failure draws, apart from the game's own random numbers.
    LocalAdNetwork(AdSettings settings, uint64_t seed);

    void Advance(float realSeconds);

    const AdSettings& Settings() const { return settings_; }
    bool Initialized() const { return initialized_; }
    bool TestMode() const { return testMode_; }

    // The advert on screen, if any; valid until the next call that changes it.
    const Advert* Showing() const { return showing_ ? &*showing_ : nullptr; }
    bool CanClose() const;
    bool CanSkip() const;
    // An interstitial's seconds until it can be closed; a video's until it ends.
    float SecondsLeft() const;
    // What the viewer's buttons do; each is ignored when it is not on offer now.
    void Close();
    void Skip();

    bool BannerVisible() const { return bannerShown_ && bannerLoaded_; }
    const HouseAd& BannerAd() const { return settings_.houseAds[bannerAd_]; }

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
    struct Placement {
        std::string id;
        bool filled = false;
        float untilFill = 0.0f;  // seconds to the next fill draw while not filled
    };

    // The placement of ID, starting its first fill when it is new; null before Initialize.
    Placement* Find(const std::string& id);
    void Refill(Placement& placement);
    void Tick(Placement& placement, float seconds);
    void TickBanner(float seconds);
    bool Chance(float rate);
    const HouseAd* NextHouseAd();
    void StartShow(const PlacementContent& content, std::function<void(enShowResult)> onFinish, enAdvertKind kind);
    void End(enShowResult result);

    AdSettings settings_;
    Random::Generator random_;
    bool initialized_ = false;
    bool bannerInitialized_ = false;
    bool testMode_ = false;
    std::vector<Placement> placements_;
    std::optional<Advert> showing_;
    std::function<void(enShowResult)> onFinish_;  // of the advert showing
    std::size_t nextAd_ = 0;
    uint32_t shows_ = 0;

    bool bannerLoading_ = false;
    float bannerUntilLoaded_ = 0.0f;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    std::size_t bannerAd_ = 0;
};

}  // namespace eng::ads

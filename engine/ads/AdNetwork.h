#pragma once
#include <functional>
#include <string>

namespace eng::ads {

// How a shown video ended, as the network reports it to a finish callback. The numbers are the
// network's own; a callback may receive a value outside the three and must ignore it.
enum class enShowResult : int { FAILED = 0, SKIPPED = 1, FINISHED = 2 };

// What a placement holds when asked: only a showable ad can be shown.
enum class enContentKind : unsigned char { SHOWABLE_AD, NO_FILL, OTHER };

struct PlacementContent {
    std::string placementId;
    enContentKind kind = enContentKind::NO_FILL;
};

// The ad network as the game's adapter sees it: placements by id, readiness, showing with or
// without a finish callback, and one banner. Calls come on the main thread; callbacks arrive on
// it too, from a later frame or at once.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    // The placement interface and the banner interface start apart; both may be started again.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual void InitializeBanner(const std::string& gameId, bool testMode) = 0;

    virtual bool IsReady(const std::string& placementId) = 0;
    virtual PlacementContent GetPlacementContent(const std::string& placementId) = 0;
    virtual void Show(const PlacementContent& content) = 0;
    // onFinish runs once, when the ad has ended.
    virtual void Show(const PlacementContent& content, std::function<void(enShowResult)> onFinish) = 0;

    virtual void BannerLoad(const std::string& placementId) = 0;
    virtual bool BannerIsLoaded() = 0;
    virtual void BannerShow(const std::string& placementId) = 0;
    // Hides the banner; with destroy false it stays loaded for the next show.
    virtual void BannerHide(bool destroy) = 0;
};

// The network of this run. The program sets it at start; until then (and in tests that set none)
// it is a FakeAdNetwork that fills at once and reports every video finished.
IAdNetwork& Network();
// Sets the network of this run; null goes back to the default. The caller keeps it alive.
void SetNetwork(IAdNetwork* network);

}  // namespace eng::ads

/*
 * Answers the ad interface from values set beforehand and counts each request in calls_. A show
 * with a callback parks it in pending_, and Finish delivers the result, either inside Show when a
 * result is scripted or later when called from outside. Readiness and banner loading depend on
 * request counts, not on time.
 */
#include "engine/ads/FakeAdNetwork.h"

namespace eng::ads {

void FakeAdNetwork::Finish(enShowResult result) {
    // Emptied before the call, so a callback that starts another show can park its own; a
    // moved-from std::function is not guaranteed to be empty, hence the explicit null.
    auto callback = std::move(pending_);
    pending_ = nullptr;
    if (callback) callback(result);
}

void FakeAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    ++calls_.initialize;
    calls_.gameId = gameId;
    calls_.testMode = testMode;
}

void FakeAdNetwork::InitializeBanner(const std::string&, bool) {
    ++calls_.initializeBanner;
}

bool FakeAdNetwork::IsReady(const std::string& placementId) {
    ++calls_.readyChecks;
    const auto it = readyAfter_.find(placementId);
    const int after = it == readyAfter_.end() ? readyAfterAll_ : it->second;
    if (after == NEVER) return false;
    // Compared before counting: with 2 set, the first two checks fail and the third succeeds.
    return checks_[placementId]++ >= after;
}

PlacementContent FakeAdNetwork::GetPlacementContent(const std::string& placementId) {
    return {placementId, contentKind_};
}

void FakeAdNetwork::Show(const PlacementContent& content) {
    ++calls_.shows;
    calls_.shown.push_back(content.placementId);
}

void FakeAdNetwork::Show(const PlacementContent& content, std::function<void(enShowResult)> onFinish) {
    ++calls_.showsWithCallback;
    calls_.shown.push_back(content.placementId);
    pending_ = std::move(onFinish);
    if (showResult_) Finish(*showResult_);
}

void FakeAdNetwork::BannerLoad(const std::string&) {
    ++calls_.bannerLoads;
    ++bannerLoadsKept_;
}

bool FakeAdNetwork::BannerIsLoaded() {
    return bannerLoadedAfter_ != NEVER && bannerLoadsKept_ > bannerLoadedAfter_;
}

void FakeAdNetwork::BannerShow(const std::string&) {
    ++calls_.bannerShows;
    bannerShown_ = true;
}

void FakeAdNetwork::BannerHide(bool destroy) {
    ++calls_.bannerHides;
    bannerShown_ = false;
    if (destroy) bannerLoadsKept_ = 0;
}

}  // namespace eng::ads

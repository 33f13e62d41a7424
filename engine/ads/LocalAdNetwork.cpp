/*
 * Simulates ad loading and playback with timers and random draws. Advance drives the time: it
 * counts down the placements' fill delays and the banner's load, then ages the advert on screen.
 * StartShow uses up a filled placement and sets showing_ with its callback, and End clears both
 * before reporting the result. Shows and banners take house adverts from one shared rotation.
 * Placements exist only after Initialize, and banner loads start only after InitializeBanner.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>
#include <cassert>

#include "engine/platform/Log.h"

namespace eng::ads {

LocalAdNetwork::LocalAdNetwork(AdSettings settings, uint64_t seed) : settings_(std::move(settings)), random_(seed) {
    // NextHouseAd indexes this list and takes a remainder by its size, so an empty one would
    // divide by zero.
    assert(!settings_.houseAds.empty() && "the settings loader refuses a file without house adverts");
}

bool LocalAdNetwork::Chance(float rate) {
    // 32 random bits as a share of 2^32: never 1, so a rate of 1 always hits and 0 never does.
    return static_cast<double>(random_.Next()) / 4294967296.0 < static_cast<double>(rate);
}

void LocalAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    if (gameId.empty()) Log::Warning("ads", "the local ad network was started without a game id");
    initialized_ = true;
    testMode_ = testMode;
}

void LocalAdNetwork::InitializeBanner(const std::string&, bool testMode) {
    bannerInitialized_ = true;
    testMode_ = testMode_ || testMode;
}

LocalAdNetwork::Placement* LocalAdNetwork::Find(const std::string& id) {
    if (!initialized_) return nullptr;
    for (Placement& p : placements_)
        if (p.id == id) return &p;
    // Growing the vector can move its elements, so a pointer from an earlier Find must not be kept
    // across a call with a new id.
    placements_.push_back({id});
    Refill(placements_.back());
    return &placements_.back();
}

void LocalAdNetwork::Refill(Placement& placement) {
    placement.filled = false;
    placement.untilFill = settings_.fillDelaySeconds;
    Tick(placement, 0.0f);  // a fill delay of 0 fills at once
}

void LocalAdNetwork::Tick(Placement& placement, float seconds) {
    if (placement.filled) return;
    placement.untilFill -= seconds;
    if (placement.untilFill > 0.0f) return;
    // One draw a tick at most, so a zero delay with no fill does not spin.
    if (Chance(settings_.fillRate))
        placement.filled = true;
    else
        placement.untilFill = std::max(placement.untilFill + settings_.fillDelaySeconds, 0.0f);
}

void LocalAdNetwork::Advance(float realSeconds) {
    for (Placement& p : placements_) Tick(p, realSeconds);
    TickBanner(realSeconds);
    if (!showing_) return;
    showing_->elapsed += realSeconds;
    // Last on purpose: the callback may ask about a new placement and grow placements_, which must
    // not happen inside the loop above. An advert it starts gets none of this step's time.
    // Interstitials have no end here and wait for Close.
    if (showing_->kind == enAdvertKind::REWARDED_VIDEO && showing_->elapsed >= settings_.videoSeconds)
        End(enShowResult::FINISHED);
}

void LocalAdNetwork::TickBanner(float seconds) {
    if (!bannerLoading_) return;
    bannerUntilLoaded_ -= seconds;
    if (bannerUntilLoaded_ > 0.0f) return;
    bannerLoading_ = false;
    bannerLoaded_ = Chance(settings_.fillRate);  // without a fill the next request tries again
}

bool LocalAdNetwork::IsReady(const std::string& placementId) {
    // Asking is what registers a new placement and starts its fill, so a first check is usually
    // false unless the fill delay is 0.
    const Placement* p = Find(placementId);
    return p && p->filled;
}

PlacementContent LocalAdNetwork::GetPlacementContent(const std::string& placementId) {
    const Placement* p = Find(placementId);
    if (!p) return {placementId, enContentKind::OTHER};  // not started: nothing is known of it
    return {placementId, p->filled ? enContentKind::SHOWABLE_AD : enContentKind::NO_FILL};
}

void LocalAdNetwork::Show(const PlacementContent& content) {
    StartShow(content, nullptr, enAdvertKind::INTERSTITIAL);
}

void LocalAdNetwork::Show(const PlacementContent& content, std::function<void(enShowResult)> onFinish) {
    StartShow(content, std::move(onFinish), enAdvertKind::REWARDED_VIDEO);
}

void LocalAdNetwork::StartShow(const PlacementContent& content, std::function<void(enShowResult)> onFinish,
                               enAdvertKind kind) {
    // A failure reaches the callback before Show returns, and showing_ and onFinish_ stay
    // untouched, so an advert already on screen keeps its own callback.
    auto fail = [&onFinish](const char* why) {
        Log::Info("ads", std::string("show failed: ") + why);
        if (onFinish) onFinish(enShowResult::FAILED);
    };
    if (showing_) return fail("another advert is on screen");
    Placement* p = content.kind == enContentKind::SHOWABLE_AD ? Find(content.placementId) : nullptr;
    // Checked again here because the caller's content is a snapshot; the advert may have been used
    // up since it was taken.
    if (!p || !p->filled) return fail("the placement holds no advert");
    // Comes before the failure draw, so a show that fails to play also costs the placement its
    // advert.
    Refill(*p);  // this advert is used up; the next one loads
    if (Chance(settings_.failureRate)) return fail("the advert did not play");
    // The serial rises only for adverts that reach the screen, starting at 1; failed shows take no
    // number.
    showing_ = Advert{kind, content.placementId, NextHouseAd(), 0.0f, ++shows_};
    onFinish_ = std::move(onFinish);
}

const HouseAd* LocalAdNetwork::NextHouseAd() {
    const HouseAd* ad = &settings_.houseAds[nextAd_];
    nextAd_ = (nextAd_ + 1) % settings_.houseAds.size();
    return ad;
}

bool LocalAdNetwork::CanClose() const {
    return showing_ && showing_->kind == enAdvertKind::INTERSTITIAL && showing_->elapsed >= settings_.closeAfterSeconds;
}

bool LocalAdNetwork::CanSkip() const {
    return showing_ && showing_->kind == enAdvertKind::REWARDED_VIDEO &&
           showing_->elapsed >= settings_.skipAfterSeconds;
}

float LocalAdNetwork::SecondsLeft() const {
    if (!showing_) return 0.0f;
    const float end =
        showing_->kind == enAdvertKind::REWARDED_VIDEO ? settings_.videoSeconds : settings_.closeAfterSeconds;
    // An interstitial may stay up past its close delay: with a delay of 5 and 8 seconds elapsed
    // this gives 0, not -3.
    return std::max(end - showing_->elapsed, 0.0f);
}

void LocalAdNetwork::Close() {
    if (CanClose()) End(enShowResult::FINISHED);
}

void LocalAdNetwork::Skip() {
    if (CanSkip()) End(enShowResult::SKIPPED);
}

void LocalAdNetwork::End(enShowResult result) {
    // Cleared before the callback runs: it may ask for the next advert at once.
    showing_.reset();
    auto onFinish = std::move(onFinish_);
    onFinish_ = nullptr;
    if (onFinish) onFinish(result);
}

void LocalAdNetwork::BannerLoad(const std::string&) {
    if (!bannerInitialized_ || bannerLoaded_ || bannerLoading_) return;
    bannerLoading_ = true;
    bannerUntilLoaded_ = settings_.bannerLoadSeconds;
    // Kept as an index into houseAds, which BannerAd looks up; the pointer's distance from the
    // first element gives it.
    bannerAd_ = static_cast<std::size_t>(NextHouseAd() - settings_.houseAds.data());
    TickBanner(0.0f);  // a load time of 0 loads at once
}

bool LocalAdNetwork::BannerIsLoaded() {
    return bannerLoaded_;
}

void LocalAdNetwork::BannerShow(const std::string&) {
    bannerShown_ = true;
}

void LocalAdNetwork::BannerHide(bool destroy) {
    // A plain hide keeps the loaded banner, so BannerShow can bring it back without another load.
    bannerShown_ = false;
    if (destroy) bannerLoaded_ = false;
}

}  // namespace eng::ads

/*
 * Builds the ad network a run uses and registers it as the global one for as long as the object
 * lives. Make applies the video option to one of two networks: headless, it scripts the fake's
 * result or readiness; otherwise it loads the settings and overrides their rates where the option
 * asks for failure or no fill. The choice then rests on local_ alone, which Network and ShowOver
 * test: null means the fake.
 */
#include "app/AdNetworkChoice.h"

#include <cassert>

#include "engine/ads/AdOverlay.h"

namespace app {

eng::Result<std::unique_ptr<AdNetworkChoice>> AdNetworkChoice::Make(const Options& options, uint64_t seed,
                                                                    const std::optional<std::string>& settingsFile) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<AdNetworkChoice> choice(new AdNetworkChoice());
    if (options.headless) {
        using eng::ads::enShowResult;
        eng::ads::FakeAdNetwork& fake = choice->fake_;
        switch (options.adVideos) {
            case enAdVideos::WATCH:
                fake.SetShowResult(enShowResult::FINISHED);
                break;
            case enAdVideos::SKIP:
                fake.SetShowResult(enShowResult::SKIPPED);
                break;
            case enAdVideos::FAIL:
                fake.SetShowResult(enShowResult::FAILED);
                break;
            case enAdVideos::NEVER:
                fake.SetReadyAfterForAll(eng::ads::FakeAdNetwork::NEVER);
                break;
        }
    } else {
        assert(settingsFile && "a window's network needs its settings");
        eng::Result<eng::ads::AdSettings> settings = eng::ads::LoadAdSettings(*settingsFile);
        if (!settings) return eng::Fail(settings.ErrorMessage());
        // Watching or skipping is the viewer's (or autoplay's guide's) choice; failing and never
        // filling are the network's.
        if (options.adVideos == enAdVideos::FAIL) settings->failureRate = 1.0f;
        if (options.adVideos == enAdVideos::NEVER) settings->fillRate = 0.0f;
        // Its own stream of draws, so the adverts never shift the game's random numbers.
        choice->local_ = std::make_unique<eng::ads::LocalAdNetwork>(std::move(*settings), seed ^ 0xad5eedULL);
    }
    // The pointer leads into the heap object, so it stays valid when the unique_ptr is moved out
    // to the caller.
    eng::ads::SetNetwork(&choice->Network());
    return choice;
}

// The body runs before the members are destroyed, so the registered pointer is cleared while its
// network still exists.
AdNetworkChoice::~AdNetworkChoice() {
    eng::ads::SetNetwork(nullptr);
}

void AdNetworkChoice::ShowOver(eng::World& world) {
    if (local_) eng::ads::AdOverlay::Create(world, *local_);
}

}  // namespace app

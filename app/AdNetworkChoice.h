#pragma once
#include <cstdint>
#include <memory>

#include "app/CommandLine.h"
#include "engine/ads/FakeAdNetwork.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/platform/Result.h"

namespace eng {
class World;
}

namespace app {

// The ad network of this run, set as the run's network while this lives. Headless runs draw
// nothing and use the scripted stand-in, whose videos end as --ad-videos says; a window runs our
// local network with its settings file, its adverts drawn over the game.
class AdNetworkChoice {
public:
    static constexpr const char* SETTINGS_FILE = "ads.json";  // in the game's data folder

    // A window reads the local network's SETTINGS file (headless runs give none); fails with the
    // file, the field and the reason.
    static eng::Result<std::unique_ptr<AdNetworkChoice>> Make(const Options& options, uint64_t seed,
                                                              const std::optional<std::string>& settings);
    ~AdNetworkChoice();

    // Puts the local network's adverts over WORLD's screens; nothing headless.
    void ShowOver(eng::World& world);

    eng::ads::IAdNetwork& Network() { return local_ ? static_cast<eng::ads::IAdNetwork&>(*local_) : fake_; }

private:
    AdNetworkChoice() = default;

    eng::ads::FakeAdNetwork fake_;
    std::unique_ptr<eng::ads::LocalAdNetwork> local_;
};

}  // namespace app

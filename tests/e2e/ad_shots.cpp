// Pictures of our ad network's adverts over the game, in both languages:
//   ad_shots OUT_DIR DATA_DIR
// Runs the real game in a window (under a virtual display in tests) with the local ad network and
// its overlay, drives the network as the game's adapter would, and captures the banner over the
// menu, an interstitial before and after it may be closed, and a rewarded video playing, at the
// canvas's 1080 × 1920 reference size. Exit 0 when every picture was written.
#include <cstdio>
#include <string>

#include "app/FrameDriver.h"
#include "app/ScreenTaps.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/ads/AdsTimer.h"
#include "game/core/GameManager.h"
#include "game/scene/MatchScene.h"

namespace {

using eng::ads::LocalAdNetwork;

class Shots {
public:
    Shots(eng::World& world, app::FrameDriver& driver, LocalAdNetwork& network, std::string dir)
        : world_(world), driver_(driver), network_(network), dir_(std::move(dir)) {}

    void Run(int frames) {
        for (int f = 0; f < frames; ++f) driver_.Step();
    }
    // Frames until the network's clock has moved SECONDS on (the window's frames take real time).
    void RunFor(float seconds) {
        const double until = eng::Time::RealTimeSinceStart() + seconds;
        for (int f = 0; f < 100000 && eng::Time::RealTimeSinceStart() < until; ++f) driver_.Step();
    }
    bool Shot(const std::string& name) {
        const std::string path = dir_ + "/" + name + "_" + lang_ + ".png";
        if (eng::Status written = world_.GetService<eng::RenderService>()->CaptureScreenshot(path, 2); !written) {
            std::fprintf(stderr, "ad_shots: %s: %s\n", path.c_str(), written.ErrorMessage().c_str());
            ok_ = false;
            return false;
        }
        std::printf("%s\n", path.c_str());
        return true;
    }
    bool WaitReady(const char* placement) {
        for (int f = 0; f < 2000; ++f) {
            if (network_.IsReady(placement)) return true;
            driver_.Step();
        }
        std::fprintf(stderr, "ad_shots: %s never filled\n", placement);
        return ok_ = false;
    }

    bool Pass(const std::string& lang) {
        lang_ = lang;
        eng::SystemLanguage::SetOverride(lang);
        world_.ReloadScene();
        network_.BannerHide(true);  // loaded anew, so it speaks this pass's language
        network_.BannerLoad("banner");
        network_.BannerShow("banner");
        Run(150);  // the menu has come in and the banner has loaded
        Shot("ad_banner_menu");

        if (!WinAfterTwoMinutes()) return false;
        Run(20);
        Shot("ad_interstitial");
        RunFor(network_.Settings().closeAfterSeconds);
        Run(2);
        Shot("ad_interstitial_closable");
        network_.Close();

        if (!WaitReady("rewardedVideo")) return false;
        bool ended = false;
        network_.Show(network_.GetPlacementContent("rewardedVideo"), [&](eng::ads::enShowResult) { ended = true; });
        RunFor(1.5f);
        Shot("ad_video");
        RunFor(network_.Settings().skipAfterSeconds);
        Shot("ad_video_skippable");
        network_.Skip();
        Run(2);
        if (!ended) {
            std::fprintf(stderr, "ad_shots: the skipped video never reported its end\n");
            ok_ = false;
        }
        return ok_;
    }

private:
    // A classic match won after two minutes of game time since the last full-screen ad: the win
    // screen's rule asks the ad flow for one, and the network shows it once the placement fills.
    bool WinAfterTwoMinutes() {
        if (!app::StartFromMenu(app::enMatchMode::CLASSIC, [this] {
                Run(1);
                return true;
            })) {
            std::fprintf(stderr, "ad_shots: the menu started no match\n");
            return ok_ = false;
        }
        Run(30);
        game::AdsTimer::singleton->currentTime = 120.0f;
        game::GameManager::Instance()->playerWin().Invoke();
        for (int f = 0; f < 2000; ++f) {
            if (const eng::ads::Advert* shown = network_.Showing())
                if (shown->kind == eng::ads::enAdvertKind::INTERSTITIAL) return true;
            driver_.Step();
        }
        std::fprintf(stderr, "ad_shots: the win brought no full-screen ad\n");
        return ok_ = false;
    }

    eng::World& world_;
    app::FrameDriver& driver_;
    LocalAdNetwork& network_;
    std::string dir_;
    std::string lang_;
    bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ad_shots OUT_DIR DATA_DIR\n");
        return 2;
    }
    eng::Log::SetQuiet(true);
    const std::string out = argv[1];
    const std::string dataDir = argv[2];
    if (!eng::PlatformPreferences().Open(eng::PreferenceStore::PathIn(out))) {
        std::fprintf(stderr, "ad_shots: cannot open a store in %s\n", out.c_str());
        return 1;
    }
    // A returning player (keys under the game's prefix): the scene opens on its menu, not on the
    // first start's prompts.
    for (const auto& [key, value] :
         {std::pair{"PrivacyPolicyOnStart", 1}, {"PassedTutorial", 1}, {"SaveDay", eng::LocalClock::Now().day}})
        if (!eng::PlatformPreferences().SetInt(std::string("Throng") + key, value)) return 1;
    eng::Result<game::SceneData> scene = game::LoadSceneData(dataDir + "/city.json");
    eng::Result<eng::ads::AdSettings> settings = eng::ads::LoadAdSettings(dataDir + "/ads.json");
    if (!scene || !settings) {
        std::fprintf(stderr, "ad_shots: %s%s\n", scene.ErrorMessage().c_str(), settings.ErrorMessage().c_str());
        return 1;
    }
    LocalAdNetwork network(std::move(*settings), 1);
    network.Initialize("throng", false);
    network.InitializeBanner("throng", false);
    eng::ads::SetNetwork(&network);

    app::Options options;
    std::unique_ptr<app::FrameDriver> driver;
    eng::World world;
    eng::Result<std::unique_ptr<app::FrameDriver>> made = app::FrameDriver::Create(world, options);
    if (!made) {
        std::fprintf(stderr, "ad_shots: %s\n", made.ErrorMessage().c_str());
        return 1;
    }
    driver = std::move(made).Value();
    game::RegisterMatchScene(world, *scene);
    world.LoadScene(game::MATCH_SCENE);
    eng::ads::AdOverlay::Create(world, network);
    Shots shots(world, *driver, network, out);
    bool ok = true;
    for (const char* lang : {"en", "ru"}) ok = shots.Pass(lang) && ok;
    eng::ads::SetNetwork(nullptr);
    return ok ? 0 : 1;
}

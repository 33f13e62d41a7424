#include "app/Program.h"

#include <chrono>
#include <cstdio>

#include "app/AdNetworkChoice.h"
#include "app/FrameDriver.h"
#include "app/MatchSession.h"
#include "app/StoreChangeFeed.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScreenshotFolder.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/scene/World.h"
#include "game/scene/MatchScene.h"
#include "game/scene/SceneData.h"

namespace app {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "throng: %s\n", message.c_str());
    return 1;
}

// Takes the data folder for this process and opens the preference store in it. A folder another
// game holds ends the program before the store is touched. A broken store file is set aside by the
// store itself and reported through the log, and the game goes on with a fresh one; a store that
// cannot be saved to now (a full disk, a read-only folder) is reported in one line and the game
// goes on without saving. The analytics file opens beside the store; without it the game plays on
// and records nothing.
eng::Result<eng::DataFolderLock> OpenSavedData(const Options& options) {
    eng::Result<std::filesystem::path> folder = eng::ResolveDataFolder(options.dataDir);
    if (!folder) return eng::Fail(folder.ErrorMessage());
    eng::Result<eng::DataFolderLock> lock = eng::DataFolderLock::Take(*folder);
    if (!lock) return lock;
    eng::ScreenshotFolder::SetDataFolder(*folder);
    eng::PreferenceStore& store = eng::PlatformPreferences();
    FeedStoreChangesFromEnvironment(store);
    eng::Status opened = store.Open(eng::PreferenceStore::PathIn(*folder),
                                    [](const std::string& line) { eng::Log::Error("prefs", line); });
    if (!opened) eng::Log::Error("prefs", opened.ErrorMessage());
    if (eng::Status analytics = eng::analytics::Service().Open(*folder); !analytics)
        eng::Log::Warning("analytics", analytics.ErrorMessage() + "; no events are recorded");
    return lock;
}

std::string SceneFile(const Options& options) {
    return options.sceneFile ? *options.sceneFile : std::string(THRONG_DATA_DIR) + "/city.json";
}

uint64_t ChooseSeed(const Options& options) {
    if (options.seedGiven) return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int RunProgram(const Options& options) {
    if (options.headless) eng::Log::SetQuiet(true);
    // The texts follow the system's language unless the player chose one.
    eng::SystemLanguage::SetOverride(options.lang);
    eng::Result<eng::DataFolderLock> folderLock = OpenSavedData(options);  // held until the program ends
    if (!folderLock) return Fail(folderLock.ErrorMessage());
    // Destroyed before the lock: the store's last checkpoint happens while the folder is still ours.
    struct StoreCloser {
        ~StoreCloser() { eng::PlatformPreferences().Close(); }
    } storeCloser;
    // Closed before the lock too: the last event is written while the folder is still ours.
    struct AnalyticsCloser {
        ~AnalyticsCloser() { eng::analytics::Service().Close(); }
    } analyticsCloser;
    eng::analytics::Report("program_start", {{"display", options.headless ? "headless" : "window"}});
    const uint64_t seed = ChooseSeed(options);
    eng::Random::InitState(seed);

    eng::Result<game::SceneData> scene = game::LoadSceneData(SceneFile(options));
    if (!scene) return Fail(scene.ErrorMessage());
    eng::Result<std::unique_ptr<AdNetworkChoice>> ads = AdNetworkChoice::Make(options, seed);
    if (!ads) return Fail(ads.ErrorMessage());

    std::unique_ptr<FrameDriver> driver;  // outlives the world: the window holds the drawing context
    eng::World world;
    eng::Result<std::unique_ptr<FrameDriver>> made = FrameDriver::Create(world, options);
    if (!made) return Fail(made.ErrorMessage());
    driver = std::move(*made);
    game::RegisterMatchScene(world, *scene, {.debugGrid = options.debugGrid});
    world.LoadScene(game::MATCH_SCENE);
    (*ads)->ShowOver(world);

    // Headless without autoplay has nobody to play: it runs a fixed number of frames.
    if (options.headless && !options.autoplay) {
        const long frames = options.frames >= 0 ? options.frames : 600;
        for (long f = 0; f < frames; ++f) driver->Step();
    } else {
        MatchSession session(world, options, [&] { return driver->Step(); });
        session.Run([&](const MatchReport& report) {
            std::fputs((options.json ? FormatJson(report) + "\n" : FormatText(report)).c_str(), stdout);
            std::fflush(stdout);
        });
    }
    if (options.screenshot) {
        if (eng::Status written = driver->Screenshot(*options.screenshot); !written)
            return Fail("cannot write the screenshot " + *options.screenshot + ": " + written.ErrorMessage());
    }
    return 0;
}

}  // namespace app

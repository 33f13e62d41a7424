#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/AdNetworkChoice.h"
#include "app/DataRoot.h"
#include "app/FrameDriver.h"
#include "app/MatchSession.h"
#include "app/StoreChangeFeed.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScreenshotFolder.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/WritableFile.h"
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

// The game's data folder: --data-root, or the one found from the program's own place.
eng::Result<std::filesystem::path> DataRoot(const Options& options) {
    std::filesystem::path program;
    if (!options.dataRoot) {  // an explicit folder needs no program path: /proc may be missing
        eng::Result<std::filesystem::path> self = RunningProgram();
        if (!self) return eng::Fail(self.ErrorMessage());
        program = *self;
    }
    return FindDataRoot(options.dataRoot, program);
}

// The scene to load: the --scene file, or the city in the game's data folder.
eng::Result<std::string> SceneFile(const Options& options) {
    if (options.sceneFile) return *options.sceneFile;
    eng::Result<std::filesystem::path> root = DataRoot(options);
    if (!root) return eng::Fail(root.ErrorMessage());
    return (*root / DATA_ROOT_MARKER).string();
}

// The ad network's settings a window reads: the --ad-settings file, or the one in the data folder.
// Headless runs read none.
eng::Result<std::optional<std::string>> AdSettingsFile(const Options& options) {
    if (options.headless) return std::optional<std::string>();
    if (options.adSettings) return options.adSettings;
    eng::Result<std::filesystem::path> root = DataRoot(options);
    if (!root) return eng::Fail(root.ErrorMessage());
    return std::optional<std::string>((*root / AdNetworkChoice::SETTINGS_FILE).string());
}

// What the player gave that can be judged before anything runs, so a long run does not end in a
// refusal: a screenshot needs drawn pixels and a file that takes writes; ad settings need a window.
eng::Status CheckBeforeRun(const Options& options) {
    if (options.adSettings && options.headless)
        return eng::Fail(
            "--ad-settings is for a window's ad network: a headless run shows no adverts and uses the "
            "scripted stand-in, which --ad-videos sets");
    if (!options.screenshot) return {};
    if (options.headless)
        return eng::Fail(
            "--screenshot needs a window: a headless run draws no pixels (run it under `xvfb-run` "
            "without --headless)");
    if (eng::Status writable = eng::CheckWritableFile(*options.screenshot); !writable)
        return eng::Fail("--screenshot " + writable.ErrorMessage());
    return {};
}

// Headless without autoplay has nobody to play: it steps the scene a fixed number of frames.
constexpr int HEADLESS_IDLE_FRAMES = 600;

uint64_t ChooseSeed(const Options& options) {
    if (options.seedGiven) return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int RunProgram(const Options& options) {
    if (eng::Status runnable = CheckBeforeRun(options); !runnable) return Fail(runnable.ErrorMessage());
    if (options.headless && !options.autoplay && options.frames < 0)
        std::fprintf(stderr,
                     "throng: headless without --autoplay: nobody plays, so the scene runs %d frames (%d s of "
                     "game time) and the program ends; add --autoplay to play matches, or --frames N\n",
                     HEADLESS_IDLE_FRAMES, HEADLESS_IDLE_FRAMES / 60);
    eng::Result<std::string> sceneFile = SceneFile(options);
    if (!sceneFile) return Fail(sceneFile.ErrorMessage());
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

    eng::Result<game::SceneData> scene = game::LoadSceneData(*sceneFile);
    if (!scene) return Fail(scene.ErrorMessage());
    eng::Result<std::optional<std::string>> adSettings = AdSettingsFile(options);
    if (!adSettings) return Fail(adSettings.ErrorMessage());
    eng::Result<std::unique_ptr<AdNetworkChoice>> ads = AdNetworkChoice::Make(options, seed, *adSettings);
    if (!ads) return Fail(ads.ErrorMessage());

    std::unique_ptr<FrameDriver> driver;  // outlives the world: the window holds the drawing context
    eng::World world;
    eng::Result<std::unique_ptr<FrameDriver>> made = FrameDriver::Create(world, options);
    if (!made) return Fail(made.ErrorMessage());
    driver = std::move(*made);
    game::RegisterMatchScene(world, *scene, {.debugGrid = options.debugGrid});
    world.LoadScene(game::MATCH_SCENE);
    (*ads)->ShowOver(world);

    if (options.headless && !options.autoplay) {
        const long frames = options.frames >= 0 ? options.frames : HEADLESS_IDLE_FRAMES;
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
            return Fail("the screenshot was not written: " + written.ErrorMessage());
    }
    return 0;
}

}  // namespace app

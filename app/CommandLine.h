#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Result.h"

namespace app {

enum class enMatchMode { CLASSIC, SOLO };
// How autoplay's rewarded videos end: watched to the end, skipped, failed, or never ready.
enum class enAdVideos { WATCH, SKIP, FAIL, NEVER };

// What the player asked for on the command line.
struct Options {
    bool headless = false;
    bool autoplay = false;
    bool json = false;
    bool help = false;
    bool debugGrid = false;
    bool roulettePlay = false;  // autoplay leaves the roulette's reward with Play rather than Next
    bool traceState = false;    // a digest of the simulation state on stderr once per simulated second
    int frames = -1;            // -1: until the window closes (or, headless, until the matches end); else 1 or more
    int matches = 1;
    uint64_t seed = 0;
    bool seedGiven = false;
    enMatchMode mode = enMatchMode::CLASSIC;
    enAdVideos adVideos = enAdVideos::WATCH;
    std::optional<std::string> adSettings;  // the ad network's settings file instead of data/ads.json
    std::optional<std::string> dataDir;
    std::optional<std::string> sceneFile;
    std::optional<std::string> dataRoot;  // the game's own data; the installed folder when not given
    std::optional<std::string> lang;
    std::optional<std::string> screenshot;
};

// The options of a line understood, or what in it was not.
eng::Result<Options> ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app

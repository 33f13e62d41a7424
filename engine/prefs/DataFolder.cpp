#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

EnvLookup SystemEnv() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

namespace {

std::string EnvValue(const EnvLookup& env, const char* name) {
    std::optional<std::string> value = env(name);
    return value ? *value : std::string();
}

// Picks the folder without touching the disk; fails when no rule gives one.
Result<fs::path> ChooseFolder(const std::optional<std::string>& dataDirFlag, const EnvLookup& env) {
    if (dataDirFlag) {
        if (dataDirFlag->empty()) return Fail("--data-dir was given an empty folder name");
        return fs::path(*dataDirFlag);
    }
    // The base-directory convention says a relative value is invalid and must be ignored,
    // so the game never scatters its data relative to wherever it was started.
    std::string xdg = EnvValue(env, "XDG_DATA_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return fs::path(xdg) / "throng";
    std::string home = EnvValue(env, "HOME");
    if (!home.empty()) return fs::path(home) / ".local" / "share" / "throng";
    return Fail("no data folder: --data-dir is not given and neither XDG_DATA_HOME nor HOME is set");
}

}  // namespace

Result<fs::path> ResolveDataFolder(const std::optional<std::string>& dataDirFlag, const EnvLookup& env) {
    Result<fs::path> chosen = ChooseFolder(dataDirFlag, env);
    if (!chosen) return chosen;
    const fs::path& folder = *chosen;

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail("cannot create data folder '" + folder.string() + "': " + ec.message());
    // Guard against an existing file of that name, whatever create_directories made of it.
    if (!fs::is_directory(folder, ec)) return Fail("data folder '" + folder.string() + "' exists but is not a folder");
    return chosen;
}

}  // namespace eng

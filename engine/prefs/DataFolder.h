#pragma once
#include "engine/platform/Result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

// Reads one environment variable; nullopt when it is not set. Injected so tests can describe any
// environment without touching the process's own.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The lookup over the real process environment.
EnvLookup SystemEnv();

// Chooses the folder for everything the game keeps between launches: the --data-dir value when
// given, else $XDG_DATA_HOME/throng, else $HOME/.local/share/throng. The folder is created with its
// parents when missing. Gives the folder, which exists.
Result<std::filesystem::path> ResolveDataFolder(const std::optional<std::string>& dataDirFlag,
                                                const EnvLookup& env = SystemEnv());

}  // namespace eng

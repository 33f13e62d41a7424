#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Result.h"

namespace app {

// The file that marks a folder as the game's data: the city the program loads first.
inline constexpr const char* DATA_ROOT_MARKER = "city.json";

// The folder the game's own data is read from (the city, its screens and texts). `given` is the
// --data-root value; without it the data sits at ../share/throng from the program's folder: where
// `cmake --install` puts it beside bin/throng, and where a build tree links the checkout's data/.
// So the program finds its data relative to itself, wherever the prefix or the tree is moved.
// Fails naming the folder looked in when it holds no city file.
eng::Result<std::filesystem::path> FindDataRoot(const std::optional<std::string>& given,
                                                const std::filesystem::path& program);

// The running program's own file, its links resolved.
eng::Result<std::filesystem::path> RunningProgram();

}  // namespace app

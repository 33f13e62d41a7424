#pragma once
// Private to engine/prefs: moving a broken store out of the way without losing it.
#include "engine/platform/Result.h"

#include <filesystem>

namespace eng::prefs {

// Renames path to "<path>.corrupt-<UTC time>" (with a counter when that name is taken) together
// with its -wal, -shm and -journal side files under the matching names, so the set-aside files
// still open together as one database. All move or none: a side file left behind would be
// replayed into the fresh store, so when one cannot move, those already moved go back. Gives the
// new path of the main file.
Result<std::filesystem::path> SetAside(const std::filesystem::path& path);

}  // namespace eng::prefs

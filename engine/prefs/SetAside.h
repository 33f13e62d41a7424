#pragma once
// Private to engine/prefs: moving an unreadable store out of the way without losing it.
#include <filesystem>
#include <string>

namespace eng::prefs {

struct SetAsideResult {
    std::filesystem::path movedTo;  // where the main file went
    std::string error;              // empty on success
};

// Renames path to "<path>.corrupt-<UTC time>" (with a counter when that name is taken) and moves
// its -wal, -shm and -journal side files along under the matching names, so the set-aside files
// still open together as one database. A side file left behind would be replayed into the fresh
// store, so failing to move one is an error.
SetAsideResult SetAside(const std::filesystem::path& path);

}  // namespace eng::prefs

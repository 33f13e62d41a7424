#pragma once
// Private to engine/prefs: opening the store's SQLite file and checking it is ours and sound.
#include "engine/prefs/SqliteHandles.h"

#include <filesystem>
#include <string>

namespace eng::prefs {

enum class enOpenOutcome {
    OPENED,   // ready: WAL journal, full sync, table present
    BROKEN,   // the file cannot serve as a store (corrupt, not a database, foreign table, unwritable)
    BLOCKED,  // nothing wrong with the file itself (locked by another process, no such folder, ...)
};

struct OpenAttempt {
    Db db;  // set when OPENED
    enOpenOutcome outcome = enOpenOutcome::BLOCKED;
    std::string problem;  // why it is BROKEN or BLOCKED
    std::string notice;   // when OPENED: a degradation worth reporting
};

OpenAttempt OpenDatabase(const std::filesystem::path& path);

}  // namespace eng::prefs

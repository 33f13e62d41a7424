#pragma once
// Private to engine/prefs: opening the store's SQLite file and telling a damaged file apart from a
// sound one that the machine cannot serve right now (full disk, read-only folder, I/O error).
#include "engine/prefs/SqliteHandles.h"

#include <filesystem>
#include <string>

namespace eng::prefs {

enum class enOpenOutcome {
    WRITABLE,     // ready to save: WAL journal, full sync, table present
    READ_ONLY,    // sound and readable through db, but it cannot be written now
    BROKEN,       // SQLite finds it corrupt or not a database, or it holds a table of another layout
    UNAVAILABLE,  // it cannot be read now for a reason outside its contents: leave it alone
};

struct OpenAttempt {
    Db db;  // set when WRITABLE or READ_ONLY
    enOpenOutcome outcome = enOpenOutcome::UNAVAILABLE;
    std::string problem;  // why it is not WRITABLE
    std::string notice;   // when WRITABLE: a degradation worth reporting
    bool empty = false;   // when UNAVAILABLE: the file is absent or stores nothing, so the defaults are
                          // all it holds
};

// Opens the store for saving, creating it when absent. A sound file that cannot be written comes
// back READ_ONLY when it can still be read, UNAVAILABLE when it cannot.
OpenAttempt OpenDatabase(const std::filesystem::path& path);

// True when path itself or one of its side files is a symbolic link. The store never follows one:
// it only ever writes inside its own folder.
bool AnyStoreFileIsALink(const std::filesystem::path& path);

}  // namespace eng::prefs

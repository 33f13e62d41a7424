#include "engine/prefs/OpenDatabase.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstring>
#include <system_error>
#include <vector>

namespace eng::prefs {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out another process's checkpoint, short enough not to stall start-up.
constexpr int BUSY_TIMEOUT_MS = 1000;

constexpr std::array<const char*, 3> SIDE_SUFFIXES = {"-wal", "-shm", "-journal"};

bool IsLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// SQLite's own message, with the system's reason when there is one ("disk I/O error" alone does
// not tell a full disk from a failing one).
std::string Describe(int code, sqlite3* db) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (systemError != 0) text += std::string(" (") + std::strerror(systemError) + ")";
    return text;
}

// What the machine says about the place, for the report: SQLite's own message for a full disk or
// a read-only folder is often only "disk I/O error" or "unable to open database file".
std::string PlaceProblem(const fs::path& path) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    struct statvfs disk {};
    if (statvfs(folder.c_str(), &disk) == 0) {
        if ((disk.f_flag & ST_RDONLY) != 0) return "the folder is on a read-only file system; ";
        if (disk.f_bavail == 0) return "the disk is full; ";
    }
    if (access(folder.c_str(), W_OK) != 0) return "the folder cannot be written; ";
    if (Exists(path) && access(path.c_str(), W_OK) != 0) return "the file cannot be written; ";
    return {};
}

// Only SQLite's own verdict on the contents makes a file broken. A full disk, an I/O error, a
// read-only file or folder, a lock held elsewhere say nothing about the data in it.
bool ContentsAreDamaged(int code) {
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

// Another connection is writing the file: reading it while ignoring its locks would be unsafe.
bool HeldElsewhere(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

OpenAttempt Outcome(enOpenOutcome outcome, std::string problem) {
    OpenAttempt attempt;
    attempt.outcome = outcome;
    attempt.problem = std::move(problem);
    return attempt;
}

OpenAttempt NothingStored(std::string problem) {
    OpenAttempt attempt = Outcome(enOpenOutcome::UNAVAILABLE, std::move(problem));
    attempt.empty = true;
    return attempt;
}

void KeepWalOnClose(sqlite3* db, bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// The check's findings can span lines; a report stays on one.
std::string OneLine(std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
    return text;
}

// Runs a statement that yields at most one text row; the row lands in firstRow.
int QueryText(sqlite3* db, const char* sql, std::string& firstRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        firstRow = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int TableColumns(sqlite3* db, std::vector<std::string>& columns) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file URI for path: every byte outside the unreserved set and '/' is percent-encoded, so no
// name can smuggle in a query parameter of its own.
std::string FileUri(const fs::path& path, const char* query) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        bool plain = std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri + "?" + query;
}

// The checks every connection passes before the store uses it; the first read of the file, so a
// damaged or foreign file shows here, before anything is changed. Returns SQLITE_OK, a SQLite
// code, or SQLITE_CORRUPT with problem filled for a failed check or a foreign table.
int CheckContents(sqlite3* db, std::string& problem, bool& hasTable) {
    std::string check;
    int rc = QueryText(db, "PRAGMA quick_check(1)", check);
    if (rc != SQLITE_OK) return rc;
    if (check != "ok") {
        problem = "integrity check failed: " + OneLine(check);
        return SQLITE_CORRUPT;
    }
    std::vector<std::string> columns;
    rc = TableColumns(db, columns);
    if (rc != SQLITE_OK) return rc;
    if (!columns.empty() && columns != std::vector<std::string>{"key", "kind", "value"}) {
        problem = "it holds a 'prefs' table of another layout";
        return SQLITE_CORRUPT;
    }
    hasTable = !columns.empty();
    return SQLITE_OK;
}

// One read-only connection and its checks; READ_ONLY, BROKEN or UNAVAILABLE.
OpenAttempt ReadOnlyConnection(const std::string& name, int extraFlags, const std::string& whyNotWritable,
                               int& failure) {
    sqlite3* raw = nullptr;
    failure = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | extraFlags, nullptr);
    Db db(raw);
    if (failure == SQLITE_OK) {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
        std::string problem;
        bool hasTable = false;
        failure = CheckContents(raw, problem, hasTable);
        if (failure == SQLITE_OK && !hasTable) {
            return NothingStored(whyNotWritable + "; nothing is stored in it yet");
        }
        if (failure == SQLITE_OK) {
            OpenAttempt attempt = Outcome(enOpenOutcome::READ_ONLY, whyNotWritable);
            attempt.db = std::move(db);
            return attempt;
        }
        if (!problem.empty()) return Outcome(enOpenOutcome::BROKEN, problem);
    }
    if (ContentsAreDamaged(failure)) return Outcome(enOpenOutcome::BROKEN, Describe(failure, raw));
    return Outcome(enOpenOutcome::UNAVAILABLE, whyNotWritable);
}

// The file cannot be written now; keeps what it holds readable where that is safe.
OpenAttempt OpenForReading(const fs::path& path, int writeFailure, const std::string& whyNotWritable) {
    if (!Exists(path)) return NothingStored(whyNotWritable);
    if (HeldElsewhere(writeFailure)) return Outcome(enOpenOutcome::UNAVAILABLE, whyNotWritable);
    int failure = SQLITE_OK;
    OpenAttempt attempt = ReadOnlyConnection(path.string(), 0, whyNotWritable, failure);
    if (attempt.outcome != enOpenOutcome::UNAVAILABLE || HeldElsewhere(failure)) return attempt;

    // A WAL database is read through its shared-memory index, which a full disk or a read-only
    // folder cannot hold. With no WAL or journal content to replay the main file alone is the
    // whole store, and it can be read as an unchanging file; with such content that view would
    // be stale or torn.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        const fs::path side = path.string() + suffix;
        if (Exists(side) && fs::file_size(side, ec) != 0) return attempt;
    }
    return ReadOnlyConnection(FileUri(path, "immutable=1"), SQLITE_OPEN_URI, whyNotWritable, failure);
}

// A failure while opening for writing: the file's fault, or the machine's.
OpenAttempt Failure(const fs::path& path, int code, sqlite3* db) {
    if (ContentsAreDamaged(code)) return Outcome(enOpenOutcome::BROKEN, Describe(code, db));
    return OpenForReading(path, code, PlaceProblem(path) + Describe(code, db));
}

}  // namespace

bool AnyStoreFileIsALink(const fs::path& path) {
    if (IsLink(path)) return true;
    for (const char* suffix : SIDE_SUFFIXES) {
        if (IsLink(path.string() + suffix)) return true;
    }
    return false;
}

OpenAttempt OpenDatabase(const fs::path& path) {
    if (AnyStoreFileIsALink(path)) {
        return Outcome(enOpenOutcome::UNAVAILABLE,
                       "it or one of its -wal, -shm, -journal files is a symbolic link, which the store never "
                       "follows: it only writes inside its own folder");
    }
    std::error_code ec;
    if (Exists(path) && !fs::is_regular_file(path, ec)) {
        return Outcome(enOpenOutcome::UNAVAILABLE, "it exists but is not a regular file");
    }

    sqlite3* raw = nullptr;
    // NOFOLLOW also covers a link made between the check above and the open.
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return Failure(path, rc, raw);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    // Closing a connection normally deletes the WAL and shared-memory files. Until the file has
    // passed its checks they may belong to a broken store that is about to be set aside, so they
    // must stay where they are.
    KeepWalOnClose(raw, true);

    std::string problem;
    bool hasTable = false;
    rc = CheckContents(raw, problem, hasTable);
    if (rc != SQLITE_OK && !problem.empty()) return Outcome(enOpenOutcome::BROKEN, problem);
    if (rc != SQLITE_OK) return Failure(path, rc, raw);

    // The system let the file be opened for reading only (a read-only file or mount).
    if (sqlite3_db_readonly(raw, "main") == 1) {
        std::string why = PlaceProblem(path);
        why = why.empty() ? "the file is read-only" : why.substr(0, why.size() - 2);
        if (!hasTable) return NothingStored(why + "; nothing is stored in it yet");
        OpenAttempt attempt = Outcome(enOpenOutcome::READ_ONLY, why);
        attempt.db = std::move(db);
        return attempt;
    }

    OpenAttempt attempt;
    std::string mode;
    rc = QueryText(raw, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Failure(path, rc, raw);
    // Some file systems lack the shared memory WAL needs; the rollback journal with full sync
    // is just as durable, only slower, so the store carries on.
    if (mode != "wal") attempt.notice = "WAL journal unavailable, using '" + mode + "' journal";

    // FULL syncs the WAL on every commit: a write then survives power loss as well as a kill.
    rc = sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(raw,
                          "CREATE TABLE IF NOT EXISTS prefs ("
                          "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) return Failure(path, rc, raw);

    KeepWalOnClose(raw, false);
    attempt.db = std::move(db);
    attempt.outcome = enOpenOutcome::WRITABLE;
    return attempt;
}

}  // namespace eng::prefs

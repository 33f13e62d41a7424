#include "engine/prefs/OpenDatabase.h"

#include <system_error>
#include <vector>

namespace eng::prefs {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out another process's checkpoint, short enough not to stall start-up.
constexpr int BUSY_TIMEOUT_MS = 1000;

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Decides whether a failure is the file's fault. Locks and memory are transient and another
// process may be using the file, so those never cause it to be moved.
OpenAttempt Failure(const fs::path& path, int code, sqlite3* db) {
    OpenAttempt attempt;
    attempt.problem = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
            attempt.outcome = enOpenOutcome::BLOCKED;
            break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            attempt.outcome = enOpenOutcome::BROKEN;
            break;
        default:
            attempt.outcome = IsRegularFile(path) ? enOpenOutcome::BROKEN : enOpenOutcome::BLOCKED;
            break;
    }
    return attempt;
}

OpenAttempt Broken(std::string problem) {
    OpenAttempt attempt;
    attempt.outcome = enOpenOutcome::BROKEN;
    attempt.problem = std::move(problem);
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

}  // namespace

OpenAttempt OpenDatabase(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(path, ec) && !IsRegularFile(path)) {
        OpenAttempt attempt;
        attempt.problem = "it exists but is not a regular file";
        return attempt;
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return Failure(path, rc, raw);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    // Closing a connection normally deletes the WAL and shared-memory files. Until the file has
    // passed its checks they may belong to a broken store that is about to be set aside, so they
    // must stay where they are.
    KeepWalOnClose(raw, true);

    // The first read of the file: a damaged or foreign file shows here, before anything is changed.
    std::string check;
    rc = QueryText(raw, "PRAGMA quick_check(1)", check);
    if (rc != SQLITE_OK) return Failure(path, rc, raw);
    if (check != "ok") return Broken("integrity check failed: " + OneLine(check));
    if (sqlite3_db_readonly(raw, "main") == 1) return Broken("it can only be opened read-only");

    std::vector<std::string> columns;
    rc = TableColumns(raw, columns);
    if (rc != SQLITE_OK) return Failure(path, rc, raw);
    if (!columns.empty() && columns != std::vector<std::string>{"key", "kind", "value"}) {
        return Broken("it holds a 'prefs' table of another layout");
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
    attempt.outcome = enOpenOutcome::OPENED;
    return attempt;
}

}  // namespace eng::prefs

#include "engine/prefs/PreferenceStore.h"

#include "engine/prefs/OpenDatabase.h"
#include "engine/prefs/SetAside.h"
#include "engine/prefs/SqliteHandles.h"

#include <cstdio>
#include <limits>

namespace eng {

namespace fs = std::filesystem;
using prefs::BindText;
using prefs::enOpenOutcome;
using prefs::Statement;
using prefs::StatementUse;

namespace {

// Stored beside each value so a read of another kind is told apart from a hit.
enum class enValueKind : int { INTEGER = 0, FLOAT = 1, STRING = 2 };

void ReportToStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

struct PreferenceStore::Impl {
    prefs::Db db;  // declared first: destroyed after the statements that use it
    Statement select, upsert, has, remove, clear;
    fs::path path;
    PrefsErrorReporter reporter = ReportToStderr;

    void Report(const std::string& line) const { reporter(line); }

    std::string Problem(const std::string& what, std::string_view key) const {
        return "preference store " + Quoted(path) + ": cannot " + what + " key '" + std::string(key) +
               "': " + sqlite3_errmsg(db.get());
    }

    // Prepared once and kept for the life of the connection.
    bool Prepare(Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK;
    }

    bool PrepareAll() {
        return Prepare(select, "SELECT kind, value FROM prefs WHERE key = ?1") &&
               Prepare(upsert,
                       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
               Prepare(has, "SELECT 1 FROM prefs WHERE key = ?1") &&
               Prepare(remove, "DELETE FROM prefs WHERE key = ?1") && Prepare(clear, "DELETE FROM prefs");
    }

    void CloseDb() {
        select.reset();
        upsert.reset();
        has.reset();
        remove.reset();
        clear.reset();
        db.reset();
    }

    // Each write is its own autocommit transaction: when the step returns, the commit is synced.
    template <class BindValue>
    bool Write(std::string_view key, enValueKind kind, BindValue bindValue) {
        if (!db) return ReportClosed("saving key '" + std::string(key) + "'");
        StatementUse use(upsert.get());
        BindText(upsert.get(), 1, key);
        sqlite3_bind_int(upsert.get(), 2, static_cast<int>(kind));
        bindValue(upsert.get());
        if (use.Step() == SQLITE_DONE) return true;
        Report(Problem("save", key));
        return false;
    }

    template <class T, class ReadValue>
    T Read(std::string_view key, enValueKind kind, T defaultValue, ReadValue readValue) const {
        if (!db) return defaultValue;
        StatementUse use(select.get());
        BindText(select.get(), 1, key);
        int rc = use.Step();
        if (rc == SQLITE_ROW) {
            if (sqlite3_column_int(select.get(), 0) != static_cast<int>(kind)) return defaultValue;
            return readValue(select.get());
        }
        if (rc != SQLITE_DONE) Report(Problem("read", key));
        return defaultValue;
    }

    // Always false, so a caller can return it as its own result.
    bool ReportClosed(const std::string& what) const {
        Report("preference store is not open: " + what + " was not done");
        return false;
    }

    // Runs a write that carries no value: delete one key (key bound) or all (no parameter).
    bool Change(sqlite3_stmt* statement, const std::string& what, std::string_view key = {}) {
        if (!db) return ReportClosed(what);
        StatementUse use(statement);
        if (sqlite3_bind_parameter_count(statement) > 0) BindText(statement, 1, key);
        if (use.Step() == SQLITE_DONE) return true;
        Report("preference store " + Quoted(path) + ": " + what + " failed: " + sqlite3_errmsg(db.get()));
        return false;
    }
};

fs::path PreferenceStore::PathIn(const fs::path& dataFolder) {
    return dataFolder / "prefs.sqlite";
}

PreferenceStore::PreferenceStore() : impl(std::make_unique<Impl>()) {}
PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;

PreferenceStore::OpenResult PreferenceStore::Open(const fs::path& path, PrefsErrorReporter reporter) {
    if (!impl) impl = std::make_unique<Impl>();
    impl->CloseDb();
    impl->path = path;
    impl->reporter = reporter ? std::move(reporter) : PrefsErrorReporter(ReportToStderr);

    OpenResult result;
    prefs::OpenAttempt attempt = prefs::OpenDatabase(path);
    if (attempt.outcome == enOpenOutcome::BLOCKED) {
        result.error = "cannot open preference store " + Quoted(path) + ": " + attempt.problem;
        return result;
    }
    if (attempt.outcome == enOpenOutcome::BROKEN) {
        std::string broken = "preference store " + Quoted(path) + " is unreadable (" + attempt.problem + ")";
        attempt.db.reset();  // release the file before moving it
        prefs::SetAsideResult moved = prefs::SetAside(path);
        if (!moved.error.empty()) {
            result.error = broken + " and could not be set aside: " + moved.error;
            return result;
        }
        result.setAsidePath = moved.movedTo;
        attempt = prefs::OpenDatabase(path);
        if (attempt.outcome != enOpenOutcome::OPENED) {
            result.error = broken + "; moved it to " + Quoted(moved.movedTo) +
                           " but a fresh store could not be started: " + attempt.problem;
            return result;
        }
        impl->Report(broken + "; moved it to " + Quoted(moved.movedTo) + " and started a fresh store");
    }
    if (!attempt.notice.empty()) impl->Report("preference store " + Quoted(path) + ": " + attempt.notice);

    impl->db = std::move(attempt.db);
    if (!impl->PrepareAll()) {
        result.error = "cannot open preference store " + Quoted(path) + ": " + sqlite3_errmsg(impl->db.get());
        impl->CloseDb();
        return result;
    }
    result.ok = true;
    return result;
}

void PreferenceStore::Close() {
    if (impl) impl->CloseDb();
}

bool PreferenceStore::IsOpen() const {
    return impl && impl->db;
}

const fs::path& PreferenceStore::Path() const {
    static const fs::path none;
    return impl ? impl->path : none;
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    if (!impl) return false;
    return impl->Write(key, enValueKind::INTEGER, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!impl) return false;
    // A float widens to double exactly, so it reads back bit for bit (SQLite keeps NaN as NULL).
    return impl->Write(key, enValueKind::FLOAT, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!impl) return false;
    return impl->Write(key, enValueKind::STRING, [value](sqlite3_stmt* s) { BindText(s, 3, value); });
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    if (!impl) return defaultValue;
    return impl->Read(key, enValueKind::INTEGER, defaultValue,
                      [](sqlite3_stmt* s) { return static_cast<int32_t>(sqlite3_column_int(s, 1)); });
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!impl) return defaultValue;
    return impl->Read(key, enValueKind::FLOAT, defaultValue, [](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(s, 1));
    });
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!impl) return std::string(defaultValue);
    return impl->Read(key, enValueKind::STRING, std::string(defaultValue), [](sqlite3_stmt* s) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        return std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (!IsOpen()) return false;
    StatementUse use(impl->has.get());
    BindText(impl->has.get(), 1, key);
    int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl->Report(impl->Problem("look up", key));
    return rc == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    return impl && impl->Change(impl->remove.get(), "deleting key '" + std::string(key) + "'", key);
}

bool PreferenceStore::DeleteAll() {
    return impl && impl->Change(impl->clear.get(), "deleting all keys");
}

}  // namespace eng

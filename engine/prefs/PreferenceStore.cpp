/*
 * Keeps typed preferences in one SQLite table through five prepared statements, and goes on
 * answering reads when the file cannot be written. The public methods are thin: they check impl_,
 * which a move leaves null, and hand over to Impl. Opening ends either with a writable connection
 * or in StartWithoutSaving, which decides whether a later write may try the file again. Sets and
 * deletes all pass through Commit, which regains a writable connection if it must, tells the
 * observer, runs the statement and updates the saving state. Reads use the connection as it stands
 * and never reopen the file.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/prefs/OpenDatabase.h"
#include "engine/prefs/SetAside.h"
#include "engine/prefs/SqliteHandles.h"

#include <cstdio>
#include <cstring>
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

constexpr const char* UNTIL_A_WRITE_WORKS = "play goes on without saving until a write succeeds";
constexpr const char* UNTIL_RESTART =
    "it is left as it is, and play goes on from the defaults without saving until the next start";

}  // namespace

// The three flags differ on purpose. After a failed write, writable stays true and saving turns
// false, so the next write reuses the same connection. On a read-only file writable is false and
// mayResume true, so the next write reopens the file first. With writable and mayResume both
// false, writes are refused until the next Open.
struct PreferenceStore::Impl {
    prefs::Db db;  // declared first: destroyed after the statements that use it
    Statement select, upsert, has, remove, clear;
    fs::path path;
    fs::path setAsidePath;
    PrefsErrorReporter reporter = ReportToStderr;
    ChangeObserver observer;
    bool writable = false;   // db is a read-write connection
    bool saving = false;     // the last open or write saved; false once a failure was reported
    bool mayResume = false;  // what the game reads matches the file, so a later write may go ahead
    std::string offReason;   // why saving is off, without the store's name

    void Report(const std::string& line) const { reporter(line); }

    // SQLite keeps only the message of the latest call on the connection, so this must be read
    // before another call is made and before CloseDb, after which it says "not open".
    std::string DbMessage() const { return db ? sqlite3_errmsg(db.get()) : "not open"; }

    // Prepared once and kept for the life of the connection.
    bool Prepare(Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK;
    }

    // Stops at the first statement that fails and leaves the later ones as they were, so a false
    // result is only fit for closing the connection. The upsert replaces kind along with value, so
    // a key can change from one kind to another.
    bool PrepareAll() {
        return Prepare(select, "SELECT kind, value FROM prefs WHERE key = ?1") &&
               Prepare(upsert,
                       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
               Prepare(has, "SELECT 1 FROM prefs WHERE key = ?1") &&
               Prepare(remove, "DELETE FROM prefs WHERE key = ?1") && Prepare(clear, "DELETE FROM prefs");
    }

    // Finalizes the statements before the connection they belong to. It leaves saving, mayResume
    // and offReason alone: the caller knows why the connection closes and sets them.
    void CloseDb() {
        select.reset();
        upsert.reset();
        has.reset();
        remove.reset();
        clear.reset();
        db.reset();
        writable = false;
    }

    // Takes over a checked connection. False (and closed) when its statements cannot be made.
    bool Adopt(prefs::OpenAttempt& attempt) {
        CloseDb();
        db = std::move(attempt.db);
        if (!PrepareAll()) {
            // Taken before CloseDb, which would lose the message; callers use problem as the
            // reason saving is off.
            attempt.problem = DbMessage();
            CloseDb();
            return false;
        }
        // The write statements are prepared on a read-only connection too; this flag is what keeps
        // Commit from running them there.
        writable = attempt.outcome == enOpenOutcome::WRITABLE;
        return true;
    }

    std::string Name() const { return "preference store " + Quoted(path); }

    // Saving is off from the start: keeps what can be read, and says why and until when.
    Status StartWithoutSaving(prefs::OpenAttempt& attempt) {
        saving = false;
        // An empty or absent file holds no more than the defaults the game now reads, so a later
        // write cannot destroy anything.
        mayResume = attempt.empty;
        if (attempt.outcome == enOpenOutcome::READ_ONLY && Adopt(attempt)) mayResume = true;
        // Read only after Adopt, which replaces problem when the statements cannot be made.
        offReason = attempt.problem;
        return Fail(Name() + ": " + offReason + "; " + (mayResume ? UNTIL_A_WRITE_WORKS : UNTIL_RESTART));
    }

    Status Open(const fs::path& storePath) {
        CloseDb();
        path = storePath;
        setAsidePath.clear();

        prefs::OpenAttempt attempt = prefs::OpenDatabase(path);
        if (attempt.outcome == enOpenOutcome::BROKEN) {
            // Built now because attempt is overwritten by the second OpenDatabase, while the line
            // is reported only once the move has worked.
            const std::string broken = Name() + " is damaged (" + attempt.problem + ")";
            attempt.db.reset();  // release the file before moving it
            Result<fs::path> moved = prefs::SetAside(path);
            if (!moved) {
                attempt.problem =
                    "it is damaged (" + attempt.problem + ") and could not be set aside: " + moved.ErrorMessage();
                return StartWithoutSaving(attempt);
            }
            setAsidePath = *moved;
            Report(broken + "; moved it to " + Quoted(setAsidePath) + " and started a fresh store");
            attempt = prefs::OpenDatabase(path);
            // One Open moves at most one file. If the fresh store is broken as well, it is treated
            // as unavailable, so saving stays off instead of a second file being moved.
            if (attempt.outcome == enOpenOutcome::BROKEN) attempt.outcome = enOpenOutcome::UNAVAILABLE;
        }
        if (attempt.outcome != enOpenOutcome::WRITABLE) return StartWithoutSaving(attempt);
        if (!attempt.notice.empty()) Report(Name() + ": " + attempt.notice);
        if (!Adopt(attempt)) {
            // The file opened but its statements could not be made, so its contents are unknown.
            // Clearing empty keeps mayResume false, and defaults are not written over it.
            attempt.empty = false;
            return StartWithoutSaving(attempt);
        }
        saving = true;
        mayResume = true;
        return {};
    }

    // Before a write while saving is off: a read-write connection when the cause is gone.
    bool TryToSaveAgain() {
        if (writable) return true;
        if (!mayResume) return false;
        // The current read-only connection stays in place during this attempt; if the file is
        // still not writable, reads go on from it and offReason keeps the earlier cause.
        prefs::OpenAttempt attempt = prefs::OpenDatabase(path);
        if (attempt.outcome != enOpenOutcome::WRITABLE) return false;
        if (Adopt(attempt)) return true;
        // The read-only view went with the failed switch: reads give defaults from here on, and
        // those must not be written over the file.
        mayResume = false;
        offReason = attempt.problem;
        return false;
    }

    void Notify(enChangeStage stage, const StoreChange& change) const {
        // Runs inside the write call. The key and any string value in change are views of the
        // caller's arguments, so an observer that keeps them must copy them.
        if (observer) observer(stage, change);
    }

    // Runs one write as its own autocommit transaction: when the step returns, the commit is
    // synced. The statement is named by member, as a connection opened here replaces them all.
    template <class Bind>
    Status Commit(Statement Impl::*which, const StoreChange& change, const std::string& what, Bind bind) {
        if (!TryToSaveAgain()) {
            // An empty path means Open was never called; after Close the path is still set and
            // offReason explains the refusal.
            if (path.empty()) return Fail("preference store is not open: " + what + " was not done");
            return Fail(Name() + ": " + what + " was not done: " + offReason);
        }
        sqlite3_stmt* statement = (this->*which).get();
        StatementUse use(statement);
        bind(statement);
        // Sent only once a writable connection is at hand, so a refused write sends no stage at
        // all, and a write that fails in the step sends STARTING without COMMITTED.
        Notify(enChangeStage::STARTING, change);
        if (use.Step() == SQLITE_DONE) {
            if (!saving) Report(Name() + ": saving again");
            saving = true;
            Notify(enChangeStage::COMMITTED, change);
            return {};
        }
        std::string problem = what + " failed: " + DbMessage();
        // Adds the operating system's own error when SQLite recorded one, which tells a full disk
        // from a permission problem.
        if (int systemError = sqlite3_system_errno(db.get()); systemError != 0) {
            problem += std::string(" (") + std::strerror(systemError) + ")";
        }
        // Only the first failure in a run is reported, since saving is false for the next ones;
        // each still returns its own Fail. With three failed writes and then a good one, the
        // reporter gets two lines: the first failure and "saving again".
        if (saving) Report(Name() + ": " + problem + "; " + UNTIL_A_WRITE_WORKS);
        saving = false;
        offReason = problem;
        return Fail(Name() + ": " + problem);
    }

    template <class BindValue>
    Status Write(std::string_view key, enValueKind kind, StoreChange change, BindValue bindValue) {
        // Setters fill in only the value; the key is added here so that the observer and the bound
        // row get the same one.
        change.key = key;
        return Commit(&Impl::upsert, change, "saving key '" + std::string(key) + "'", [&](sqlite3_stmt* s) {
            BindText(s, 1, key);
            sqlite3_bind_int(s, 2, static_cast<int>(kind));
            bindValue(s);
        });
    }

    template <class T, class ReadValue>
    T Read(std::string_view key, enValueKind kind, T defaultValue, ReadValue readValue) const {
        if (!db) return defaultValue;
        StatementUse use(select.get());
        BindText(select.get(), 1, key);
        int rc = use.Step();
        if (rc == SQLITE_ROW) {
            // Checked because SQLite would convert without complaint: a key saved with SetFloat as
            // 1.0 would otherwise come back from GetInt as 1 instead of the default.
            if (sqlite3_column_int(select.get(), 0) != static_cast<int>(kind)) return defaultValue;
            return readValue(select.get());
        }
        // SQLITE_DONE means the key is absent, which is normal and silent; any other code is a
        // read error, reported while the caller still gets the default.
        if (rc != SQLITE_DONE) {
            Report(Name() + ": cannot read key '" + std::string(key) + "': " + DbMessage());
        }
        return defaultValue;
    }
};

fs::path PreferenceStore::PathIn(const fs::path& dataFolder) {
    return dataFolder / "prefs.sqlite";
}

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}
PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;

Status PreferenceStore::Open(const fs::path& path, PrefsErrorReporter reporter) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    // Calling an empty std::function throws, so an absent reporter is replaced before Impl::Open
    // can report anything.
    impl_->reporter = reporter ? std::move(reporter) : PrefsErrorReporter(ReportToStderr);
    return impl_->Open(path);
}

// With mayResume false, a later write fails with this reason instead of quietly reopening the file
// at the path that is still remembered.
void PreferenceStore::Close() {
    if (!impl_) return;
    impl_->CloseDb();
    impl_->saving = false;
    impl_->mayResume = false;
    impl_->offReason = "the store was closed";
}

bool PreferenceStore::IsOpen() const {
    return impl_ && impl_->db;
}

bool PreferenceStore::CanSave() const {
    return impl_ && impl_->writable && impl_->saving;
}

const fs::path& PreferenceStore::Path() const {
    // Gives the returned reference something lasting to refer to when the store has been moved
    // from.
    static const fs::path none;
    return impl_ ? impl_->path : none;
}

const fs::path& PreferenceStore::SetAsidePath() const {
    static const fs::path none;
    return impl_ ? impl_->setAsidePath : none;
}

// Neither Open nor Close touches the observer, so it can be set before the first Open and stays
// through later ones.
void PreferenceStore::SetChangeObserver(ChangeObserver observer) {
    if (impl_) impl_->observer = std::move(observer);
}

Status PreferenceStore::SetInt(std::string_view key, int32_t value) {
    if (!impl_) return Fail("preference store is not open");
    return impl_->Write(key, enValueKind::INTEGER, {.value = value},
                        [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

Status PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!impl_) return Fail("preference store is not open");
    // A float widens to double exactly, so it reads back bit for bit (SQLite keeps NaN as NULL).
    return impl_->Write(key, enValueKind::FLOAT, {.value = value},
                        [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

Status PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!impl_) return Fail("preference store is not open");
    return impl_->Write(key, enValueKind::STRING, {.value = value},
                        [value](sqlite3_stmt* s) { BindText(s, 3, value); });
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    if (!impl_) return defaultValue;
    return impl_->Read(key, enValueKind::INTEGER, defaultValue,
                       [](sqlite3_stmt* s) { return static_cast<int32_t>(sqlite3_column_int(s, 1)); });
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!impl_) return defaultValue;
    return impl_->Read(key, enValueKind::FLOAT, defaultValue, [](sqlite3_stmt* s) {
        // SQLite reads NULL as 0.0, so without this check a stored NaN would come back as zero.
        if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(s, 1));
    });
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!impl_) return std::string(defaultValue);
    return impl_->Read(key, enValueKind::STRING, std::string(defaultValue), [](sqlite3_stmt* s) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // The length comes from SQLite, asked after the text is fetched, so a string with a zero
        // byte inside is not cut short there. A null text has length 0 and gives an empty string.
        return std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
}

// Ignores the kind, so it can be true for a key whose GetInt still gives the default. A failed
// lookup is reported and counts as absent.
bool PreferenceStore::HasKey(std::string_view key) const {
    if (!IsOpen()) return false;
    StatementUse use(impl_->has.get());
    BindText(impl_->has.get(), 1, key);
    int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        impl_->Report(impl_->Name() + ": cannot look up key '" + std::string(key) + "': " + impl_->DbMessage());
    }
    return rc == SQLITE_ROW;
}

// Deleting an absent key succeeds too: the statement removes no row and still ends in SQLITE_DONE,
// so the observer sees both stages.
Status PreferenceStore::DeleteKey(std::string_view key) {
    if (!impl_) return Fail("preference store is not open");
    return impl_->Commit(&Impl::remove, {.key = key}, "deleting key '" + std::string(key) + "'",
                         [key](sqlite3_stmt* s) { BindText(s, 1, key); });
}

Status PreferenceStore::DeleteAll() {
    if (!impl_) return Fail("preference store is not open");
    return impl_->Commit(&Impl::clear, {.allKeys = true}, "deleting all keys", [](sqlite3_stmt*) {});
}

}  // namespace eng

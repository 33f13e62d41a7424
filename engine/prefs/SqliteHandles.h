#pragma once
// Private to engine/prefs: owning handles over the SQLite C interface.
#include <sqlite3.h>

#include <memory>
#include <string_view>

namespace eng::prefs {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Binds text by pointer and length: the caller's buffer outlives the step, and embedded zero
// bytes are kept.
inline int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Leaves a reused statement reset and unbound however the call using it ends, so it never holds
// a read transaction open or a pointer to a caller's string.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    int Step() { return sqlite3_step(statement); }

private:
    sqlite3_stmt* statement;
};

}  // namespace eng::prefs

/*
 * Opens preference stores that are damaged, foreign, empty, locked or at unusable paths, and
 * checks what becomes of the files. A broken store must be moved aside byte for byte, reported in
 * one line and replaced by a working one. A locked store or a bad path must instead fail the open
 * and leave the folder alone. Each test gets its own temporary folder and collects the reported
 * lines in a vector, which the checks then read.
 */
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

// Fills a string from a linear congruential generator with a fixed start, so each run damages
// files with the same bytes. The top byte of the state is used because the low bits of such a
// generator repeat after short periods.
std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A real store file with enough rows to span many pages, closed so it is complete on its own.
std::string RealStoreBytes(const fs::path& folder) {
    fs::path path = folder / "source.sqlite";
    {
        // The inner scope destroys the store before its file is read back, so no open connection
        // still holds part of the data.
        eng::PreferenceStore store;
        EXPECT_TRUE(store.Open(path));
        // 2000 values of 100 bytes make about 200 kB, so both a cut at half and a patch in the
        // middle land far from the header.
        for (int i = 0; i < 2000; ++i) EXPECT_TRUE(store.SetString("Item" + std::to_string(i), std::string(100, 'v')));
    }
    std::string bytes = ReadBytes(path);
    // The source file must go, because the test later accepts only the fresh store and the
    // set-aside names in this folder.
    fs::remove(path);
    return bytes;
}

// sqlite3_open creates a missing file, so this can also build a database from nothing. A failed
// ASSERT leaves only this helper, not the calling test.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Sorted because a directory iterator gives its entries in no fixed order.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct BrokenCase {
    const char* name;
    // Writes the broken store at path.
    std::function<void(const fs::path& path, const fs::path& folder)> make;
};

// GoogleTest finds this overload by argument lookup and prints the case by name instead of dumping
// its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// A store path in a folder of the test's own, and the lines the store reports.
struct StoreInFolder {
    // Must stay declared before path, whose initializer calls folder.Path(); members are
    // initialized in declaration order.
    TempFolder folder;
    fs::path path = eng::PreferenceStore::PathIn(folder.Path());
    std::vector<std::string> reports;
    // The returned reporter keeps a pointer to this object, so it must not be called after the
    // fixture is gone. Lines from several opens add up in the same vector until a test clears it.
    eng::PrefsErrorReporter Capture() {
        return [this](const std::string& line) { reports.push_back(line); };
    }
};

class BrokenStore : public ::testing::TestWithParam<BrokenCase>, protected StoreInFolder {};

TEST_P(BrokenStore, IsReportedOnceSetAsideIntactAndReplacedByAFreshStore) {
    GetParam().make(path, folder.Path());
    // Read before Open, which moves the file away from this path.
    const std::string original = ReadBytes(path);

    eng::PreferenceStore store;
    eng::Status opened = store.Open(path, Capture());
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    const fs::path setAside = store.SetAsidePath();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(path.string()), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(setAside.string()), std::string::npos) << reports[0];
    // A report is a single line, so it must not contain a line break.
    EXPECT_EQ(reports[0].find('\n'), std::string::npos);

    ASSERT_FALSE(setAside.empty());
    EXPECT_EQ(setAside.parent_path(), folder.Path());
    EXPECT_EQ(setAside.filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << setAside;
    EXPECT_EQ(ReadBytes(setAside), original);

    // Item0 is a row of the real store that the truncated and page-damaged cases start from; its
    // absence shows that the replacement starts empty.
    EXPECT_FALSE(store.HasKey("Item0"));
    ASSERT_TRUE(store.SetInt("BestScore", 7));
    // Closing comes before the listing so that SQLite can remove the side files of the fresh
    // store, whose names the check below would reject.
    store.Close();
    // Nothing of the broken store stays beside the fresh one, where SQLite would replay it.
    for (const std::string& name : Names(folder.Path())) {
        EXPECT_TRUE(name == "prefs.sqlite" || name.rfind("prefs.sqlite.corrupt-", 0) == 0) << name;
    }
    reports.clear();
    ASSERT_TRUE(store.Open(path, Capture()));
    EXPECT_EQ(store.GetInt("BestScore", 0), 7);
    // The streamed reports[0] is evaluated only when the check fails, which means there is a line
    // to show.
    EXPECT_TRUE(reports.empty()) << reports[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenStore,
    ::testing::Values(
        BrokenCase{"GarbageBytes", [](const fs::path& path, const fs::path&) { WriteBytes(path, Garbage(8192)); }},
        BrokenCase{"TruncatedToHalf",
                   [](const fs::path& path, const fs::path& folder) {
                       std::string bytes = RealStoreBytes(folder);
                       WriteBytes(path, bytes.substr(0, bytes.size() / 2));
                   }},
        BrokenCase{"TruncatedInsideHeader",
                   [](const fs::path& path, const fs::path& folder) {
                       // An SQLite header takes 100 bytes, so 50 cut it in the middle.
                       WriteBytes(path, RealStoreBytes(folder).substr(0, 50));
                   }},
        BrokenCase{"PageDamaged",
                   [](const fs::path& path, const fs::path& folder) {
                       std::string bytes = RealStoreBytes(folder);
                       // Replaces 4096 bytes with as many, so the file size and the header stay
                       // right and the damage has to be found further in.
                       bytes.replace(bytes.size() / 2, 4096, Garbage(4096));
                       WriteBytes(path, bytes);
                   }},
        BrokenCase{"ForeignTable",
                   [](const fs::path& path, const fs::path&) {
                       // This is a sound SQLite database whose prefs table has other columns, so
                       // only a look at the schema can tell that it is not a store.
                       RunSql(path, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('x', 1);");
                   }}),
    [](const ::testing::TestParamInfo<BrokenCase>& each) { return std::string(each.param.name); });

class StoreFiles : public ::testing::Test, protected StoreInFolder {};

// The WAL may hold the latest writes of the broken store, so it must travel with it unchanged.
TEST_F(StoreFiles, SideFilesMoveWithTheStoreUnderMatchingNames) {
    WriteBytes(path, Garbage(4096));
    WriteBytes(path.string() + "-wal", "stale wal");
    WriteBytes(path.string() + "-shm", "stale shm");
    eng::PreferenceStore store;
    eng::Status opened = store.Open(path, Capture());
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    EXPECT_EQ(ReadBytes(store.SetAsidePath().string() + "-wal"), "stale wal");
    EXPECT_TRUE(fs::exists(store.SetAsidePath().string() + "-shm"));  // an index SQLite rebuilds at will
}

TEST_F(StoreFiles, RepeatedSetAsidesNeverOverwriteEachOther) {
    std::vector<fs::path> setAside;
    for (int round = 0; round < 3; ++round) {
        // The round number at the front tells the three files apart later. Each write also
        // replaces the fresh store that the previous round left at this path.
        WriteBytes(path, "garbage round " + std::to_string(round) + Garbage(2000));
        eng::PreferenceStore store;
        eng::Status opened = store.Open(path, Capture());
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        setAside.push_back(store.SetAsidePath());
    }
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(ReadBytes(setAside[round]).rfind("garbage round " + std::to_string(round), 0), 0u);
    }
    EXPECT_EQ(reports.size(), 3u);
}

// SQLite treats a file of zero bytes as a new database, so there is nothing to set aside or
// report.
TEST_F(StoreFiles, EmptyFileIsAFreshStoreNotABrokenOne) {
    WriteBytes(path, "");
    eng::PreferenceStore store;
    eng::Status opened = store.Open(path, Capture());
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    EXPECT_TRUE(store.SetAsidePath().empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(store.SetInt("a", 1));
}

// Another connection holding the file is no reason to move it: saving is off and the data stays.
TEST_F(StoreFiles, LockedStoreIsLeftInPlace) {
    {
        eng::PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        ASSERT_TRUE(store.SetInt("BestScore", 40));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The locking mode, set before the
    // first access, makes this connection shut them out entirely.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    eng::PreferenceStore store;
    eng::Status opened = store.Open(path, Capture());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode COMMIT does not give up the file lock; closing the connection
    // does, and the second open below depends on it.
    sqlite3_close(holder);

    EXPECT_FALSE(opened);
    EXPECT_NE(opened.ErrorMessage().find(path.string()), std::string::npos) << opened.ErrorMessage();
    EXPECT_TRUE(store.SetAsidePath().empty());
    for (const std::string& name : Names(folder.Path())) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;

    // The same store object is used again, so a failed open must not stop a later one from
    // working.
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("BestScore", 0), 40);
}

TEST_F(StoreFiles, UnusablePathsFailWithTheirPathAndTouchNothing) {
    struct Case {
        const char* name;
        fs::path path;
    };
    fs::create_directory(folder / "a-folder");
    const Case cases[] = {
        {"path is a folder", folder / "a-folder"},
        {"folder is missing", folder / "missing" / "prefs.sqlite"},
    };
    for (const Case& c : cases) {
        eng::PreferenceStore store;
        eng::Status opened = store.Open(c.path, Capture());
        EXPECT_FALSE(opened) << c.name;
        EXPECT_FALSE(store.IsOpen()) << c.name;
        EXPECT_NE(opened.ErrorMessage().find(c.path.string()), std::string::npos)
            << c.name << ": " << opened.ErrorMessage();
    }
    EXPECT_TRUE(fs::is_directory(folder / "a-folder"));
    // The list must hold just the folder made above, which also shows that the missing parent was
    // not created.
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"a-folder"});
}

}  // namespace

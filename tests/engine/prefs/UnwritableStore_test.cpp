// A sound store on a disk that cannot take writes is never set aside: play goes on without saving,
// one line says why and where, and saving resumes once the cause is gone.
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/SmallDisk.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using prefs_test::ReadBytes;
using prefs_test::SmallDisk;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool AnySetAside(const fs::path& folder) {
    for (const std::string& name : Names(folder)) {
        if (name.find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A store on its own small disk, and the lines the store reports.
class OnSmallDisk : public ::testing::Test {
protected:
    void SetUp() override { SKIP_UNLESS_MOUNTABLE(scratch.Path() / "probe"); }

    eng::PrefsErrorReporter Capture() {
        return [this](const std::string& line) { reports.push_back(line); };
    }

    // A healthy store holding CountGames 5, closed as the game leaves it.
    void MakeHealthyStore() {
        eng::PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        ASSERT_TRUE(store.SetInt("CountGames", 5));
        ASSERT_TRUE(store.SetString("PlayerName", "Ann"));
    }

    TempFolder scratch;
    SmallDisk disk{scratch.Path() / "data", 256};
    fs::path path = eng::PreferenceStore::PathIn(disk.Folder());
    std::vector<std::string> reports;
};

struct Condition {
    const char* name;
    std::function<bool(SmallDisk&, const fs::path& store)> apply;
    std::function<bool(SmallDisk&)> lift;
};

void PrintTo(const Condition& c, std::ostream* os) {
    *os << c.name;
}

class HealthyStore : public OnSmallDisk, public ::testing::WithParamInterface<Condition> {};

TEST_P(HealthyStore, IsReadLeftInPlaceAndSavesAgainOnceTheCauseIsGone) {
    MakeHealthyStore();
    const std::string before = ReadBytes(path);
    ASSERT_TRUE(GetParam().apply(disk, path)) << "could not set up " << GetParam().name;

    eng::PreferenceStore store;
    eng::Status opened = store.Open(path, Capture());
    ASSERT_FALSE(opened) << "a store that cannot be written was reported as saving";
    EXPECT_TRUE(Contains(opened.ErrorMessage(), path.string())) << opened.ErrorMessage();
    EXPECT_TRUE(Contains(opened.ErrorMessage(), "without saving")) << opened.ErrorMessage();
    EXPECT_FALSE(Contains(opened.ErrorMessage(), "\n"));
    EXPECT_TRUE(reports.empty()) << reports[0];
    EXPECT_FALSE(store.CanSave());

    // Play goes on with what was saved; nothing new is stored, nothing is moved.
    EXPECT_EQ(store.GetInt("CountGames", 0), 5);
    EXPECT_EQ(store.GetString("PlayerName", "You"), "Ann");
    EXPECT_FALSE(store.SetInt("CountGames", 6));
    EXPECT_FALSE(store.SetInt("CountGames", 6));
    EXPECT_TRUE(reports.empty()) << "the cause was already told: " << reports[0];
    EXPECT_FALSE(AnySetAside(disk.Folder()));
    EXPECT_TRUE(ReadBytes(path) == before);

    ASSERT_TRUE(GetParam().lift(disk));
    ASSERT_TRUE(store.SetInt("CountGames", 6));
    EXPECT_TRUE(store.CanSave());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(Contains(reports[0], "saving again")) << reports[0];
    store.Close();

    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("CountGames", 0), 6);
    EXPECT_EQ(store.GetString("PlayerName", "You"), "Ann");
    EXPECT_FALSE(AnySetAside(disk.Folder()));
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, HealthyStore,
    ::testing::Values(Condition{"ReadOnlyFolder", [](SmallDisk& d, const fs::path&) { return d.SetReadOnly(true); },
                                [](SmallDisk& d) { return d.SetReadOnly(false); }},
                      Condition{"ReadOnlyFile",
                                [](SmallDisk& d, const fs::path& store) { return d.PinFile(store, true); },
                                [](SmallDisk& d) {
                                    d.UnpinFiles();
                                    return true;
                                }},
                      Condition{"FullDisk",
                                [](SmallDisk& d, const fs::path&) {
                                    d.Fill();
                                    return true;
                                },
                                [](SmallDisk& d) {
                                    d.Free();
                                    return true;
                                }}),
    [](const ::testing::TestParamInfo<Condition>& each) { return std::string(each.param.name); });

TEST_F(OnSmallDisk, DiskFillingUpDuringPlayStopsSavingWithOneLineUntilAWriteSucceeds) {
    eng::PreferenceStore store;
    ASSERT_TRUE(store.Open(path, Capture()));
    ASSERT_TRUE(store.SetInt("CountGames", 1));
    disk.Fill();
    int commits = 0;
    store.SetChangeObserver([&](eng::enChangeStage stage, const eng::StoreChange&) {
        commits += stage == eng::enChangeStage::COMMITTED ? 1 : 0;
    });

    const std::string big(64 * 1024, 'n');
    EXPECT_FALSE(store.SetString("PlayerName", big));
    EXPECT_FALSE(store.SetString("PlayerName", big));
    EXPECT_EQ(commits, 0) << "a write the full disk refused was announced as saved";
    EXPECT_FALSE(store.CanSave());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(Contains(reports[0], path.string()) && Contains(reports[0], "'PlayerName'")) << reports[0];
    EXPECT_EQ(store.GetInt("CountGames", 0), 1);

    disk.Free();
    ASSERT_TRUE(store.SetString("PlayerName", big));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(Contains(reports[1], "saving again")) << reports[1];
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetString("PlayerName", ""), big);
    EXPECT_FALSE(AnySetAside(disk.Folder()));
}

// With no store yet, the defaults are all there is: the store is made once the folder allows it.
TEST_F(OnSmallDisk, MissingStoreInAReadOnlyFolderIsMadeOnceTheFolderIsWritable) {
    ASSERT_TRUE(disk.SetReadOnly(true));
    eng::PreferenceStore store;
    eng::Status opened = store.Open(path, Capture());
    EXPECT_FALSE(opened);
    EXPECT_TRUE(Contains(opened.ErrorMessage(), path.string())) << opened.ErrorMessage();
    EXPECT_EQ(store.GetInt("CountGames", 7), 7);
    EXPECT_FALSE(store.SetInt("CountGames", 1));

    ASSERT_TRUE(disk.SetReadOnly(false));
    ASSERT_TRUE(store.SetInt("CountGames", 1));
    EXPECT_TRUE(fs::exists(path));
}

// A damaged file that cannot be moved is kept as it is; the game shows defaults, which must not
// overwrite it, so saving stays off for the run even once the folder is writable again.
TEST_F(OnSmallDisk, DamagedStoreThatCannotBeSetAsideIsLeftAloneForTheRun) {
    WriteBytes(path, std::string(4096, '\x5a'));
    ASSERT_TRUE(disk.SetReadOnly(true));
    eng::PreferenceStore store;
    eng::Status opened = store.Open(path, Capture());
    ASSERT_FALSE(opened);
    EXPECT_TRUE(Contains(opened.ErrorMessage(), "could not be set aside")) << opened.ErrorMessage();
    EXPECT_TRUE(Contains(opened.ErrorMessage(), "next start")) << opened.ErrorMessage();
    EXPECT_EQ(store.GetInt("CountGames", 3), 3);

    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_FALSE(store.SetInt("CountGames", 1));
    EXPECT_TRUE(ReadBytes(path) == std::string(4096, '\x5a'));
    EXPECT_FALSE(AnySetAside(disk.Folder()));
}

// Writes left in the WAL by a killed game cannot be read without an index a full disk cannot hold:
// the game shows defaults then, and they must not overwrite the real values later in the run.
TEST_F(OnSmallDisk, StoreThatCannotBeReadOnAFullDiskIsNotOverwrittenByDefaults) {
    {
        TempFolder source;
        const fs::path sourcePath = eng::PreferenceStore::PathIn(source.Path());
        eng::PreferenceStore live;
        ASSERT_TRUE(live.Open(sourcePath));
        ASSERT_TRUE(live.SetInt("CountGames", 5));
        // Copied while the connection is open: the value sits in the WAL, as after a kill.
        fs::copy_file(sourcePath, path);
        fs::copy_file(sourcePath.string() + "-wal", path.string() + "-wal");
    }
    ASSERT_GT(fs::file_size(path.string() + "-wal"), 0u);
    disk.Fill();

    eng::PreferenceStore store;
    eng::Status opened = store.Open(path, Capture());
    ASSERT_FALSE(opened);
    EXPECT_TRUE(Contains(opened.ErrorMessage(), "next start")) << opened.ErrorMessage();
    EXPECT_EQ(store.GetInt("CountGames", 0), 0);

    disk.Free();
    EXPECT_FALSE(store.SetInt("CountGames", 1));
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("CountGames", 0), 5);
    EXPECT_FALSE(AnySetAside(disk.Folder()));
}

// A side file that cannot move would be replayed into the fresh store: then nothing moves at all.
TEST_F(OnSmallDisk, SetAsideMovesEveryFileOrNone) {
    WriteBytes(path, std::string(4096, '\x5a'));
    WriteBytes(path.string() + "-wal", "stale wal");
    WriteBytes(path.string() + "-shm", "stale shm");
    ASSERT_TRUE(disk.PinFile(path.string() + "-shm", false));  // a mount point cannot be renamed

    eng::PreferenceStore store;
    eng::Status opened = store.Open(path, Capture());
    EXPECT_FALSE(opened);
    EXPECT_TRUE(Contains(opened.ErrorMessage(), "-shm")) << opened.ErrorMessage();
    disk.UnpinFiles();
    EXPECT_EQ(Names(disk.Folder()), (std::vector<std::string>{"prefs.sqlite", "prefs.sqlite-shm", "prefs.sqlite-wal"}));
    EXPECT_TRUE(ReadBytes(path) == std::string(4096, '\x5a'));
    EXPECT_TRUE(ReadBytes(path.string() + "-wal") == "stale wal");
}

// The store only writes inside its folder: a link in place of its file or a side file is refused,
// followed neither for reading nor for writing, and left as it is.
TEST(LinkedStore, IsRefusedAndNothingIsWrittenThroughIt) {
    struct Case {
        const char* name;
        const char* linkName;  // inside the data folder
        bool targetExists;
    };
    const Case cases[] = {
        {"dangling store link", "prefs.sqlite", false},
        {"link to a real store", "prefs.sqlite", true},
        {"dangling WAL link", "prefs.sqlite-wal", false},
    };
    for (const Case& c : cases) {
        TempFolder data, elsewhere;
        const fs::path path = eng::PreferenceStore::PathIn(data.Path());
        const fs::path target = elsewhere / "target";
        if (c.targetExists) {
            eng::PreferenceStore real;
            ASSERT_TRUE(real.Open(target));
            ASSERT_TRUE(real.SetInt("CountGames", 5));
        }
        const std::string targetBefore = c.targetExists ? ReadBytes(target) : "";
        fs::create_symlink(target, data / c.linkName);

        eng::PreferenceStore store;
        std::vector<std::string> reports;
        eng::Status opened = store.Open(path, [&](const std::string& line) { reports.push_back(line); });
        EXPECT_FALSE(opened) << c.name;
        EXPECT_TRUE(Contains(opened.ErrorMessage(), "symbolic link")) << c.name << ": " << opened.ErrorMessage();
        EXPECT_TRUE(Contains(opened.ErrorMessage(), path.string())) << c.name << ": " << opened.ErrorMessage();
        EXPECT_EQ(store.GetInt("CountGames", 0), 0) << c.name;
        EXPECT_FALSE(store.SetInt("CountGames", 1)) << c.name;
        store.Close();

        EXPECT_EQ(fs::exists(target), c.targetExists) << c.name;
        if (c.targetExists) {
            EXPECT_TRUE(ReadBytes(target) == targetBefore) << c.name;
        }
        EXPECT_EQ(Names(elsewhere.Path()),
                  c.targetExists ? std::vector<std::string>{"target"} : std::vector<std::string>{})
            << c.name;
        EXPECT_TRUE(fs::is_symlink(data / c.linkName)) << c.name;
        EXPECT_TRUE(reports.empty()) << c.name << ": " << reports[0];
    }
}

}  // namespace

/*
 * Takes the lock on a data folder several times within one process and checks who gets it. A lock
 * lasts as long as the object that owns it, so the tests steer it through scopes, moves and
 * resets. They also cover folders on a read-only disk and a lock file that is a symbolic link.
 */
#include "engine/prefs/DataFolderLock.h"
#include "tests/engine/prefs/SmallDisk.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using prefs_test::SmallDisk;
using prefs_test::TempFolder;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// flock locks belong to an open file, so a second Take in this process meets the first as another
// process would (the two-process case is an end-to-end test).
TEST(DataFolderLock, SecondHolderIsToldTheProfileIsInUseUntilTheFirstLetsGo) {
    TempFolder folder;
    // Held in an optional so that reset can destroy the lock in the middle of the test.
    std::optional<eng::Result<eng::DataFolderLock>> first(eng::DataFolderLock::Take(folder.Path()));
    ASSERT_TRUE(*first) << first->ErrorMessage();

    eng::Result<eng::DataFolderLock> second = eng::DataFolderLock::Take(folder.Path());
    ASSERT_FALSE(second);
    EXPECT_TRUE(Contains(second.ErrorMessage(), "in use")) << second.ErrorMessage();
    EXPECT_TRUE(Contains(second.ErrorMessage(), folder.Path().string())) << second.ErrorMessage();

    first.reset();
    // The earlier failed attempt must leave nothing held, or this one would fail as well.
    EXPECT_TRUE(eng::DataFolderLock::Take(folder.Path()));
}

TEST(DataFolderLock, MovedLockStaysHeld) {
    TempFolder folder;
    eng::Result<eng::DataFolderLock> taken = eng::DataFolderLock::Take(folder.Path());
    ASSERT_TRUE(taken);
    eng::DataFolderLock moved = std::move(taken).Value();
    // The moved-from result still exists here, so a refusal shows that the lock followed the move.
    EXPECT_FALSE(eng::DataFolderLock::Take(folder.Path()));
}

// A read-only folder still gets its one owner, whether an earlier run made the lock file or not.
TEST(DataFolderLock, ReadOnlyFolderIsStillHeldByOneProcess) {
    TempFolder scratch;
    SKIP_UNLESS_MOUNTABLE(scratch.Path() / "probe");
    for (bool lockFileMade : {true, false}) {
        SmallDisk disk(scratch.Path() / (lockFileMade ? "made" : "never"), 64);
        if (lockFileMade) {
            // The returned lock is a temporary that ends with this statement: the folder is free
            // again, but the lock file has been made.
            ASSERT_TRUE(eng::DataFolderLock::Take(disk.Folder()));
        }
        // Comes after the take above because no lock file can be created once the disk is
        // read-only.
        ASSERT_TRUE(disk.SetReadOnly(true));

        eng::Result<eng::DataFolderLock> first = eng::DataFolderLock::Take(disk.Folder());
        ASSERT_TRUE(first) << "lock file made: " << lockFileMade << ": " << first.ErrorMessage();
        EXPECT_FALSE(eng::DataFolderLock::Take(disk.Folder())) << "lock file made: " << lockFileMade;
    }
}

TEST(DataFolderLock, LinkedLockFileIsRefused) {
    TempFolder folder, elsewhere;
    // The link's target does not exist, so an open that followed the link and created files would
    // make it; the last check looks for that.
    fs::create_symlink(elsewhere / "target", eng::DataFolderLock::PathIn(folder.Path()));
    eng::Result<eng::DataFolderLock> taken = eng::DataFolderLock::Take(folder.Path());
    ASSERT_FALSE(taken);
    EXPECT_TRUE(Contains(taken.ErrorMessage(), "symbolic link")) << taken.ErrorMessage();
    EXPECT_FALSE(fs::exists(elsewhere / "target"));
}

}  // namespace

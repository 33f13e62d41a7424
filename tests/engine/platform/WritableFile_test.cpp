/*
 * Checks the trial that tells whether a path can be written, and the writer that stores a whole
 * buffer there. Both run against a fresh folder holding an old file, a subfolder and a pipe, and
 * against Linux device and proc paths that fail in known ways. The trial must leave the folder as
 * it found it, while the writer must replace old content and report errors that show only during
 * the write.
 */
#include "engine/platform/WritableFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class WritableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::path(::testing::TempDir()) / ("writable_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
        std::ofstream(dir_ / "old.png") << "old picture";
        ::mkfifo((dir_ / "pipe").c_str(), 0644);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::string Read(const char* name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
};

TEST_F(WritableFileTest, CheckTellsWhatCannotBeWrittenAndTouchesNothing) {
    struct Case {
        std::string path;
        std::string error;  // empty: writable
    };
    // The pipe has no reader, so opening it for writing without blocking fails with "No such
    // device or address"; a blocking open would hang the test here. In old.png/new.png the parent
    // is a regular file, hence "Not a directory".
    for (const Case& c : std::vector<Case>{
             {Path("new.png"), ""},
             {Path("old.png"), ""},
             {"/dev/full", ""},  // takes the open; its fault shows only when written
             {Path("folder"), Path("folder") + ": a folder, not a file"},
             {Path("missing/new.png"),
              Path("missing/new.png") + ": cannot be written (the folder " + Path("missing") + " does not exist)"},
             {Path("old.png/new.png"), Path("old.png/new.png") + ": cannot be written (Not a directory)"},
             // A folder that exists but takes no new files.
             {"/proc/new.png", "/proc/new.png: cannot be written (No such file or directory)"},
             {Path("pipe"), Path("pipe") + ": cannot be written (No such device or address)"},
         }) {
        const eng::Status checked = eng::CheckWritableFile(c.path);
        if (c.error.empty()) {
            EXPECT_TRUE(checked.Ok()) << c.path << ": " << checked.ErrorMessage();
        } else {
            ASSERT_FALSE(checked.Ok()) << c.path;
            // rfind with position 0 matches only at the start, so the message must begin with the
            // expected text but may go on after it.
            EXPECT_EQ(checked.ErrorMessage().rfind(c.error, 0), 0u) << checked.ErrorMessage();
        }
    }
    EXPECT_FALSE(fs::exists(dir_ / "new.png")) << "the file made to try was left behind";
    EXPECT_EQ(Read("old.png"), "old picture");
}

TEST_F(WritableFileTest, WriteReportsAFullDeviceAndLeavesNoHalfFile) {
    // The new content is shorter than the old on purpose: writing three bytes without truncating
    // would leave "new picture".
    ASSERT_TRUE(eng::WriteWholeFile(Path("old.png"), "new", 3).Ok());
    EXPECT_EQ(Read("old.png"), "new");

    // /dev/full accepts the open and fails each write with a no-space error, which stands in for a
    // full disk.
    const eng::Status full = eng::WriteWholeFile("/dev/full", "bytes", 5);
    ASSERT_FALSE(full.Ok());
    EXPECT_EQ(full.ErrorMessage(), "/dev/full: could not be written (No space left on device)");
    EXPECT_TRUE(fs::exists("/dev/full")) << "a device is never removed";

    const eng::Status folder = eng::WriteWholeFile(Path("folder"), "x", 1);
    ASSERT_FALSE(folder.Ok());
    EXPECT_EQ(folder.ErrorMessage(), Path("folder") + ": a folder, not a file");
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
}

}  // namespace

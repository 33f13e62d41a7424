/*
 * Checks where the game looks for its data: in the folder given by --data-root, or else in
 * `share/throng` next to the `bin` folder of the running program. The fixture builds a small
 * installed tree in the temporary folder, and the tests pass the program's path in, so no real
 * installation is involved. A last test asks the system for the path of the running executable
 * itself.
 */
#include "app/DataRoot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// An installed tree: PREFIX/bin/throng beside PREFIX/share/throng/city.json, and a second data
// folder elsewhere for --data-root.
class DataRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders; a
        // folder left by an earlier process with the same id is cleared first.
        root_ = fs::path(::testing::TempDir()) / ("data_root_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix" / "bin");
        fs::create_directories(root_ / "prefix" / "share" / "throng");
        // An empty JSON object will do, since the search succeeds without the city's contents.
        std::ofstream(root_ / "prefix" / "share" / "throng" / "city.json") << "{}";
        fs::create_directories(root_ / "other");
        std::ofstream(root_ / "other" / "city.json") << "{}";
        fs::create_directories(root_ / "empty");
    }
    void TearDown() override { fs::remove_all(root_); }

    // No file is created at this path: the search works from the path alone, going from
    // `bin/throng` up to the prefix and down to `share/throng`.
    fs::path Program() const { return root_ / "prefix" / "bin" / "throng"; }
    fs::path root_;
};

TEST_F(DataRootTest, FindsTheDataBesideTheProgramOrWhereTold) {
    eng::Result<fs::path> installed = app::FindDataRoot(std::nullopt, Program());
    ASSERT_TRUE(installed.Ok()) << installed.ErrorMessage();
    EXPECT_EQ(*installed, root_ / "prefix" / "share" / "throng");

    // Moving the prefix moves the data with it: nothing of the old place is remembered.
    fs::rename(root_ / "prefix", root_ / "moved");
    // The old prefix no longer exists after the rename, so an answer kept from the first call
    // would name a missing folder.
    eng::Result<fs::path> moved = app::FindDataRoot(std::nullopt, root_ / "moved" / "bin" / "throng");
    ASSERT_TRUE(moved.Ok()) << moved.ErrorMessage();
    EXPECT_EQ(*moved, root_ / "moved" / "share" / "throng");

    // --data-root wins over the installed data, even where there is some.
    eng::Result<fs::path> given = app::FindDataRoot((root_ / "other").string(), root_ / "moved" / "bin" / "throng");
    ASSERT_TRUE(given.Ok()) << given.ErrorMessage();
    EXPECT_EQ(*given, root_ / "other");
}

// An error must name the folder that was tried. A bad --data-root is refused even though the
// program passed with it has good data beside it, so there is no silent fallback.
TEST_F(DataRootTest, RefusesAFolderWithoutTheCityNamingIt) {
    struct Case {
        const char* what;
        std::optional<std::string> given;
        fs::path program;
        std::string expected;
    };
    const std::string empty = (root_ / "empty").string();
    const std::string file = (root_ / "other" / "city.json").string();
    // Nothing is created under `lone`, so the folder derived from this path is missing.
    const std::string lone = (root_ / "lone" / "bin" / "throng").string();
    for (const Case& c : std::vector<Case>{
             {"given, no city", empty, Program(), "--data-root " + empty + " holds no city.json"},
             {"given a file", file, Program(), "--data-root " + file + " is not a folder"},
             {"given, missing", (root_ / "gone").string(), Program(),
              "--data-root " + (root_ / "gone").string() + " is not a folder"},
             {"nothing beside the program", std::nullopt, lone,
              (root_ / "lone" / "share" / "throng").string() + " is not a folder; the game's data was not found "
                                                               "beside the program (give --data-root DIR)"},
         }) {
        eng::Result<fs::path> found = app::FindDataRoot(c.given, c.program);
        ASSERT_FALSE(found.Ok()) << c.what;
        // `rfind` with position 0 can match only at the very start, so this is a prefix test and
        // the message may go on after the expected text.
        EXPECT_EQ(found.ErrorMessage().rfind(c.expected, 0), 0u) << c.what << ": " << found.ErrorMessage();
    }
}

TEST(RunningProgram, IsThisTestsOwnFile) {
    eng::Result<fs::path> self = app::RunningProgram();
    ASSERT_TRUE(self.Ok()) << self.ErrorMessage();
    // This is the name of the test executable, so renaming the build target means changing it here
    // too.
    EXPECT_EQ(self->filename(), "test_app");
    EXPECT_TRUE(fs::is_regular_file(*self));
}

}  // namespace

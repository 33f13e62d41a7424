/*
 * Resolves the data folder from a command-line flag and environment variables, and checks which
 * source wins, that the folder is created and what a failure says. The environment comes in as a
 * lookup function, so the tests pass a map instead of changing the real one; only the last test
 * sets process variables. Paths lie under a temporary folder that is new for each test.
 */
#include "engine/prefs/DataFolder.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using prefs_test::TempFolder;

// The lambda holds its own copy of the map, so it can outlive the argument. An unset name gives
// nullopt while an empty value gives an empty string, and the cases below rely on that difference.
eng::EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

class DataFolder : public ::testing::Test {
protected:
    TempFolder base;
};

TEST_F(DataFolder, FlagThenXdgThenHome) {
    const std::string root = base.Path().string();
    struct Case {
        const char* name;
        std::optional<std::string> flag;
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    // The three cases that end at HOME use home, home2 and home3, so the check that the folder was
    // created cannot be met by one left from an earlier case.
    const Case cases[] = {
        {"flag wins over everything",
         root + "/flag/dir",
         {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root + "/home"}},
         root + "/flag/dir"},
        {"XDG over HOME",
         std::nullopt,
         {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root + "/home"}},
         root + "/xdg/throng"},
        {"HOME when XDG is unset", std::nullopt, {{"HOME", root + "/home"}}, root + "/home/.local/share/throng"},
        {"HOME when XDG is empty",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", root + "/home2"}},
         root + "/home2/.local/share/throng"},
        {"relative XDG is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", root + "/home3"}},
         root + "/home3/.local/share/throng"},
    };
    for (const Case& c : cases) {
        eng::Result<std::filesystem::path> result = eng::ResolveDataFolder(c.flag, FakeEnv(c.env));
        ASSERT_TRUE(result.Ok()) << c.name << ": " << result.ErrorMessage();
        EXPECT_EQ(*result, c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name << ": not created";
    }
}

TEST_F(DataFolder, ExistingFolderIsKeptAsItIs) {
    fs::path dir = base / "data";
    fs::create_directory(dir);
    // The content is compared after the call, so clearing or recreating the folder would show.
    prefs_test::WriteBytes(dir / "prefs.sqlite", "keep me");
    eng::Result<std::filesystem::path> result = eng::ResolveDataFolder(dir.string(), FakeEnv({}));
    ASSERT_TRUE(result.Ok()) << result.ErrorMessage();
    EXPECT_EQ(prefs_test::ReadBytes(dir / "prefs.sqlite"), "keep me");
}

TEST_F(DataFolder, FailuresSayWhatAndWhere) {
    prefs_test::WriteBytes(base / "file", "not a folder");
    // A folder cannot be made below a regular file, so creating this path fails whatever the
    // user's rights are.
    const std::string blocked = (base / "file" / "sub").string();
    struct Case {
        const char* name;
        std::optional<std::string> flag;
        std::map<std::string, std::string> env;
        // The text a user needs to find the cause: the failing path, or the name of the setting to
        // correct.
        std::string mustMention;
    };
    // The empty flag comes with a usable HOME and must still fail, so a flag that is given but
    // empty does not fall back to the environment. A lone relative XDG_DATA_HOME ends like having
    // nothing set, with a message about HOME.
    const Case cases[] = {
        {"parent is a file", blocked, {}, blocked},
        {"path is a file", (base / "file").string(), {}, (base / "file").string()},
        {"HOME under a file", std::nullopt, {{"HOME", (base / "file").string()}}, (base / "file").string()},
        {"empty flag", std::string(), {{"HOME", base.Path().string()}}, "--data-dir"},
        {"nothing set", std::nullopt, {}, "HOME"},
        {"only relative XDG", std::nullopt, {{"XDG_DATA_HOME", "rel"}}, "HOME"},
    };
    for (const Case& c : cases) {
        eng::Result<std::filesystem::path> result = eng::ResolveDataFolder(c.flag, FakeEnv(c.env));
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_NE(result.ErrorMessage().find(c.mustMention), std::string::npos)
            << c.name << ": " << result.ErrorMessage();
    }
}

TEST(SystemEnv, ReadsTheProcessEnvironment) {
    // The last argument makes setenv replace a value that is already there, so the result does not
    // depend on the caller's environment.
    setenv("THRONG_PREFS_TEST_VAR", "value", 1);
    unsetenv("THRONG_PREFS_TEST_UNSET");
    eng::EnvLookup env = eng::SystemEnv();
    EXPECT_EQ(env("THRONG_PREFS_TEST_VAR"), std::optional<std::string>("value"));
    EXPECT_EQ(env("THRONG_PREFS_TEST_UNSET"), std::nullopt);
}

}  // namespace

/*
 * Checks that the analytics file holds whole JSON lines whatever happens to its writer: restarts,
 * a torn last line, a kill in mid-write, rotation and a full disk. Each test works in a temporary
 * folder, records events through a sink and reads the file back with one strict helper that
 * reports broken lines. Most tests use a sink of their own; the first goes through the
 * process-wide service and its free functions, whose count of starts runs on across Close and
 * Open.
 */
#include "engine/analytics/AnalyticsSink.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/platform/Log.h"
#include "tests/engine/prefs/SmallDisk.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using eng::analytics::AnalyticsSink;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

// Every event line of FILE parsed (filler lines left out); a line that does not parse, or a last
// line without its line break, fails the test that asked.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    const std::string bytes = ReadBytes(file);
    // The loop below stops at the last line break and would pass over a torn tail in silence, so
    // the tail is checked here.
    EXPECT_TRUE(bytes.empty() || bytes.back() == '\n') << file << " ends inside a line";
    std::vector<nlohmann::json> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = bytes.substr(start, end - start);
        // With exceptions turned off, a bad line gives a discarded value, so the reader can report
        // it and go on to the next.
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not a whole line: " << line;
        if (!parsed.is_discarded() && parsed["event"] == "pad") continue;
        lines.push_back(std::move(parsed));
    }
    return lines;
}

TEST(AnalyticsSink, RepeatedStartsAppendToTheSameFile) {
    TempFolder folder;
    AnalyticsSink& service = eng::analytics::Service();
    ASSERT_TRUE(service.Open(folder.Path()).Ok());
    eng::analytics::Report("program_start", {{"display", "window"}});
    eng::analytics::Initialize();
    eng::analytics::Report("match_end", {{"mode", "solo"}, {"outcome", "time_out"}, {"size", int64_t{42}}});
    eng::analytics::Initialize();
    service.Close();
    ASSERT_TRUE(service.Open(folder.Path()).Ok()) << "a second start of the program";
    eng::analytics::Initialize();
    service.Close();
    eng::analytics::Initialize();  // closed: dropped, not a failure

    const std::vector<nlohmann::json> lines = Lines(folder / AnalyticsSink::FILE_NAME);
    // program_start, scene_start, match_end, and one scene_start from each side of the reopening.
    // The Initialize after the last Close adds nothing.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "program_start");
    EXPECT_EQ(lines[0]["display"], "window");
    EXPECT_EQ(lines[1]["event"], "scene_start");
    EXPECT_EQ(lines[2]["size"], 42);
    EXPECT_EQ(lines[2]["outcome"], "time_out");
    // Compared with the first count rather than with fixed numbers, because the count belongs to
    // the process and other tests may have raised it already.
    EXPECT_EQ(lines[3]["starts"].get<int>(), lines[1]["starts"].get<int>() + 1);
    EXPECT_EQ(lines[4]["starts"].get<int>(), lines[1]["starts"].get<int>() + 2);
    // A time such as 2027-01-01T00:00:00Z has 20 characters.
    for (const nlohmann::json& line : lines) EXPECT_EQ(line["time"].get<std::string>().size(), 20u) << line;
}

TEST(AnalyticsSink, ATornLastLineIsCutOffWhenTheFileOpens) {
    struct Case {
        const char* name;
        std::string before;
        std::size_t wholeLines;
    };
    const std::string whole = R"({"time":"2027-01-01T00:00:00Z","event":"scene_start","starts":1})"
                              "\n";
    for (const Case& c : {Case{"half a line after two", whole + whole + R"({"time":"2027-01-01T00:0)", 2},
                          Case{"nothing but half a line", R"({"time":"20)", 0}, Case{"whole lines only", whole, 1}}) {
        TempFolder folder;
        WriteBytes(folder / AnalyticsSink::FILE_NAME, c.before);
        const eng::LogCapture log;
        AnalyticsSink sink;
        ASSERT_TRUE(sink.Open(folder.Path()).Ok()) << c.name;
        ASSERT_TRUE(sink.Record("program_start").Ok()) << c.name;
        const std::vector<nlohmann::json> lines = Lines(folder / AnalyticsSink::FILE_NAME);
        // The torn part must go and the new event must stand on a line of its own: two whole lines
        // and a half become 2 + 1 = 3.
        ASSERT_EQ(lines.size(), c.wholeLines + 1) << c.name;
        EXPECT_EQ(lines.back()["event"], "program_start") << c.name;
    }
}

TEST(AnalyticsSink, AKilledWriterLeavesEveryLineWholeOrAbsent) {
    TempFolder folder;
    std::mt19937 random(12345);
    std::size_t seen = 0;
    std::uintmax_t bytes = 0;
    // The rounds share one folder, so each new writer opens the file just as the killed one left
    // it, with any torn tail.
    for (int kill = 0; kill < 12; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            AnalyticsSink sink;
            // The 1 GiB limit keeps rotation out of the test, so the line count can only grow. The
            // child leaves with _exit so that it does not run the test program's own exit
            // handlers.
            if (!sink.Open(folder.Path(), 1 << 30).Ok()) _exit(2);
            const std::string pad(300, 'x');  // lines of a few hundred bytes, as a long name would make
            for (int64_t n = 0;; ++n) (void)sink.Record("tick", {{"n", n}, {"pad", pad}});
        }
        // Killed at a random moment once it is writing: a busy machine may be slow to start it.
        const std::filesystem::path file = folder / AnalyticsSink::FILE_NAME;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Counts a file that does not exist yet as 0 bytes, as in the first round before the child
        // has created it.
        auto size = [&file] {
            std::error_code missing;
            const std::uintmax_t n = std::filesystem::file_size(file, missing);
            return missing ? 0 : n;
        };
        // Waits until the file has outgrown its size at the last kill, which shows that this child
        // is writing; the deadline stops a child that never writes from hanging the test.
        while (size() <= bytes && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that could not open its file exits with code 2, which is not a signal and is
        // caught here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        const std::size_t now = Lines(file).size();
        EXPECT_GT(now, seen) << "the writer wrote nothing before its kill";
        seen = now;
        bytes = std::filesystem::file_size(file);
    }
}

TEST(AnalyticsSink, RotationKeepsTheFilesBoundedAndTheNewestLines) {
    // Short lines, and lines of three records: five fill 3,840 bytes of a page, the sixth goes to
    // the next page behind a filler, and that filler must count against the limit too.
    struct Case {
        std::size_t padding, limit;
    };
    // The five lines of 768 bytes end at 3,840, and the filler brings the file to 4,096. The sixth
    // line would then end at 4,864, over the limit of 4,700, so the file must rotate. Without
    // counting the filler the sum would be 4,608, which seems to fit.
    for (const auto [padding, limit] : {Case{0, 2000}, Case{600, 4700}}) {
        TempFolder folder;
        const std::string pad(padding, 'x');
        AnalyticsSink sink;
        ASSERT_TRUE(sink.Open(folder.Path(), limit).Ok());
        for (int64_t n = 0; n < 500; ++n) {
            ASSERT_TRUE(sink.Record("tick", {{"n", n}, {"pad", pad}}).Ok());
            // Checked after each record, since a later rotation would hide a file that had been
            // too large for a while.
            ASSERT_LE(std::filesystem::file_size(folder / AnalyticsSink::FILE_NAME), limit) << padding;
        }
        sink.Close();
        ASSERT_LE(std::filesystem::file_size(folder / AnalyticsSink::ROTATED_NAME), limit);
        const std::vector<nlohmann::json> older = Lines(folder / AnalyticsSink::ROTATED_NAME);
        const std::vector<nlohmann::json> newer = Lines(folder / AnalyticsSink::FILE_NAME);
        ASSERT_FALSE(older.empty());
        ASSERT_FALSE(newer.empty());
        EXPECT_EQ(newer.back()["n"], 499);
        // The numbers must run on from the rotated file into the current one. Lines older than
        // both files may be gone.
        EXPECT_EQ(older.back()["n"].get<int>() + 1, newer.front()["n"].get<int>()) << "a line lost at the rotation";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "only two files, ever";
    }
}

TEST(AnalyticsSink, RefusesALinkOrAFolderInPlaceOfItsFile) {
    TempFolder folder;
    WriteBytes(folder / "elsewhere.txt", "keep me");
    std::filesystem::create_symlink(folder / "elsewhere.txt", folder / AnalyticsSink::FILE_NAME);
    AnalyticsSink sink;
    eng::Status opened = sink.Open(folder.Path());
    ASSERT_FALSE(opened.Ok());
    EXPECT_NE(opened.ErrorMessage().find("a symbolic link, not followed"), std::string::npos) << opened.ErrorMessage();
    // The refusal must come before any write or truncation through the link.
    EXPECT_EQ(ReadBytes(folder / "elsewhere.txt"), "keep me");
    // A sink whose Open failed reports an error from Record, and does not drop the event quietly.
    EXPECT_FALSE(sink.Record("tick").Ok());

    TempFolder other;
    std::filesystem::create_directory(other / AnalyticsSink::FILE_NAME);
    eng::Status folderInstead = sink.Open(other.Path());
    ASSERT_FALSE(folderInstead.Ok());
    EXPECT_EQ(folderInstead.ErrorMessage().rfind((other / AnalyticsSink::FILE_NAME).string() + ": ", 0), 0u)
        << folderInstead.ErrorMessage();
}

TEST(AnalyticsSink, AFullDiskLeavesNoPartOfALine) {
    TempFolder scratch;
    SKIP_UNLESS_MOUNTABLE(scratch / "probe");
    // Declared after the folder it lives in, so it is destroyed before that folder.
    prefs_test::SmallDisk disk(scratch / "disk", 64);
    const std::filesystem::path folder = scratch / "disk";
    AnalyticsSink sink;
    ASSERT_TRUE(sink.Open(folder, 1 << 30).Ok());
    ASSERT_TRUE(sink.Record("program_start").Ok());
    disk.Fill();  // the file's last page keeps some room; lines fill it, then one does not fit
    const std::string pad(150, 'x');
    int refused = 0;
    // Goes on past the first refusal, so that a record tried after a failed one is also shown to
    // leave nothing behind.
    for (int64_t n = 0; n < 200 && refused < 3; ++n)
        if (!sink.Record("tick", {{"n", n}, {"pad", pad}}).Ok()) ++refused;
    EXPECT_EQ(refused, 3) << "the disk never filled";
    sink.Close();
    // The real check: the helper fails the test on any broken line or torn end.
    const std::vector<nlohmann::json> lines = Lines(folder / AnalyticsSink::FILE_NAME);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["event"], "program_start");
}

}  // namespace

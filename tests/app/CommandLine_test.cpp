/*
 * Pins down how the command line becomes Options: the accepted spellings, the limits of the
 * numeric values and the exact wording of each refusal. ParseCommandLine returns a result holding
 * either the options or an error message, and the tests compare both sides. Changing a limit or a
 * message in the parser means changing the tables here.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

#include <tuple>

namespace {

TEST(CommandLine, ReadsEveryFlag) {
    // The line mixes both ways of giving a value, `--seed=42` and `--frames 300`, and flags that
    // take none stand between those that do, so a parser that consumed one word too many or too
    // few would lose its place.
    auto r =
        app::ParseCommandLine({"--headless",  "--autoplay",  "--mode",      "solo",   "--seed=42",     "--frames",
                               "300",         "--matches",   "3",           "--json", "--data-dir",    "/tmp/d",
                               "--scene",     "a.json",      "--lang",      "ru",     "--screenshot",  "s.png",
                               "--data-root", "/opt/throng", "--ad-videos", "skip",   "--ad-settings", "ads.json"});
    ASSERT_TRUE(r.Ok()) << r.ErrorMessage();
    const auto& o = *r;
    EXPECT_TRUE(o.headless && o.autoplay && o.json);
    EXPECT_EQ(o.mode, app::enMatchMode::SOLO);
    EXPECT_EQ(o.seed, 42u);
    // The seed's value alone cannot tell a given seed from a default one, hence the separate flag.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.frames, 300);
    EXPECT_EQ(o.matches, 3);
    EXPECT_EQ(*o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.sceneFile, "a.json");
    EXPECT_EQ(*o.lang, "ru");
    EXPECT_EQ(*o.screenshot, "s.png");
    EXPECT_EQ(o.adVideos, app::enAdVideos::SKIP);
    EXPECT_EQ(*o.adSettings, "ads.json");
    EXPECT_EQ(*o.dataRoot, "/opt/throng");
}

// The limits themselves are valid. The largest seed is 2^64 - 1, which a signed 64-bit number
// could not hold.
TEST(CommandLine, TakesBothEndsOfEachRange) {
    for (const auto& [args, frames, seed] : std::vector<std::tuple<std::vector<std::string>, int, uint64_t>>{
             {{"--frames", "1", "--seed", "0"}, 1, 0},
             {{"--frames", "100000000", "--seed", "18446744073709551615"}, 100'000'000, UINT64_MAX},
         }) {
        const eng::Result<app::Options> parsed = app::ParseCommandLine(args);
        ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
        EXPECT_EQ(parsed->frames, frames);
        EXPECT_EQ(parsed->seed, seed);
    }
}

// Each line has one fault. "ten", "12x" and "-" are not whole numbers, while "-5" is one and so
// gets the range message. Numbers too big for 64 bits must be reported as typed:
// 18446744073709551616 is 2^64, which would wrap round to 0 and pass for a valid seed. An empty
// value, as in `--data-root=`, has its own message, apart from a missing one, and a plain flag
// given a value is an unknown option.
TEST(CommandLine, RefusesBadLinesWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {{"--fly"}, "unknown option \"--fly\" (try --help)"},
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "ten"}, "--frames needs a whole number, got \"ten\""},
             {{"--frames", "-5"}, "--frames must be between 1 and 100000000, got -5"},
             {{"--frames", "0"}, "--frames must be between 1 and 100000000, got 0"},
             {{"--frames", "99999999999999999999"},
              "--frames must be between 1 and 100000000, got 99999999999999999999"},
             {{"--seed", "-1"}, "--seed must be between 0 and 18446744073709551615, got -1"},
             {{"--seed", "18446744073709551616"},
              "--seed must be between 0 and 18446744073709551615, got 18446744073709551616"},
             {{"--seed", "-"}, "--seed needs a whole number, got \"-\""},
             {{"--data-root="}, "--data-root needs a folder"},
             {{"--matches", "0"}, "--matches must be between 1 and 100000, got 0"},
             {{"--mode", "duel"}, "--mode must be classic or solo, got \"duel\""},
             {{"--lang", "de"}, "--lang must be ru or en, got \"de\""},
             {{"--seed", "12x"}, "--seed needs a whole number, got \"12x\""},
             {{"--data-dir="}, "--data-dir needs a folder"},
             {{"--ad-videos", "maybe"}, "--ad-videos must be watch, skip, fail or never, got \"maybe\""},
             {{"--ad-settings="}, "--ad-settings needs a file"},
             {{"--headless=yes"}, "unknown option \"--headless=yes\" (try --help)"},
         }) {
        const eng::Result<app::Options> parsed = app::ParseCommandLine(c.args);
        // Every case has at least one argument, so `args[0]` is there to name it.
        EXPECT_FALSE(parsed.Ok()) << c.args[0];
        EXPECT_EQ(parsed.ErrorMessage(), c.error) << c.args[0];
    }
}

}  // namespace

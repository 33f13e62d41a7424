/*
 * Checks the random ranges and seeds, the settable clock and the log capture. Seeding and pinning
 * the date go through static calls whose effect outlasts the call, so both range tests seed before
 * they draw, and the clock test resets after its pin.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

TEST(RandomRanges, IntegersExcludeMaxAndEmptyRangesGiveMin) {
    eng::Random::InitState(7);
    std::set<int> seen;
    // With 2000 draws over four values, a missing one is practically impossible, so comparing the
    // set shows both that 3 is reached and that 4 is not.
    for (int i = 0; i < 2000; ++i) seen.insert(eng::Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(eng::Random::Range(5, 5), 5);
    EXPECT_EQ(eng::Random::Range(5, 2), 5);
    EXPECT_EQ(eng::Random::Range(-3, -2), -3);
}

TEST(RandomRanges, FloatsStayInsideTheClosedRange) {
    eng::Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        float v = eng::Random::Range(-1.0f, 2.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
    }
    EXPECT_EQ(eng::Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomRanges, ASeedRepeatsItsSequence) {
    eng::Random::Generator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.Next();
        EXPECT_EQ(x, b.Next());
        // Two seeds may agree on a single draw, so one difference in 100 is enough.
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(LocalClockTest, TestsCanPinTheDate) {
    eng::LocalClock::Set({2026, 3, 5, 10, 0, 0});
    EXPECT_EQ(eng::LocalClock::Now().day, 5);
    eng::LocalClock::Reset();
    int day = eng::LocalClock::Now().day;
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
}

TEST(LogTest, CaptureSeesLinesWithTheirModule) {
    eng::LogCapture capture;
    eng::Log::Info("grid", "Create Grid Complete");
    eng::Log::Error("prefs", "cannot open /tmp/x");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].module, "grid");
    EXPECT_EQ(capture.Lines()[1].level, eng::enLogLevel::ERROR);
    EXPECT_EQ(capture.Count("Create Grid"), 1u);
}

}  // namespace

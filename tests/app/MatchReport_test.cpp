#include <gtest/gtest.h>

#include "app/MatchReport.h"

namespace {

TEST(MatchReport, JsonIsOneLineWithEscapedNames) {
    app::MatchReport r;
    r.mode = "classic";
    r.outcome = "WIN";
    r.ranking = {{"You \"the\" best", 40}, {"Jan", 0}};
    r.kills = {{"You", "Jan"}, {"Car", "Zit\n"}};
    r.simulatedSeconds = 12.5;
    r.frames = 750;
    r.wallSeconds = 0.25;
    r.bestScore = 31;
    r.soloBestScore = 7;
    EXPECT_EQ(app::FormatJson(r),
              "{\"match\":1,\"mode\":\"classic\",\"outcome\":\"WIN\",\"ranking\":[{\"name\":\"You \\\"the\\\" "
              "best\",\"size\":40},{\"name\":\"Jan\",\"size\":0}],\"kills\":[{\"killer\":\"You\",\"victim\":\"Jan\"},"
              "{\"killer\":\"Car\",\"victim\":\"Zit\\n\"}],\"best_score\":31,\"solo_best_score\":7,"
              "\"simulated_seconds\":12.500,\"frames\":750,"
              "\"wall_seconds\":0.250}");
    EXPECT_NE(app::FormatText(r).find("1. You \"the\" best (40), 2. Jan (0)"), std::string::npos);
    EXPECT_NE(app::FormatText(r).find("best scores: classic 31, solo 7"), std::string::npos);
}

}  // namespace

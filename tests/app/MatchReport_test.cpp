/*
 * Fixes the two written forms of a match's result: one line of JSON for programs and a text of
 * several lines for people. Both are made from the same sample report, and the second test varies
 * its names and times to reach the escaping and rounding rules.
 */
#include <gtest/gtest.h>

#include "app/MatchReport.h"

namespace {

// The sample holds the awkward values on purpose: quotes in a name, a line break in a victim's
// name and a size of 0.
app::MatchReport Report() {
    app::MatchReport r;
    r.mode = "classic";
    r.skin = 3;
    r.outcome = "WIN";
    r.ranking = {{"You \"the\" best", 40}, {"Jan", 0}};
    r.kills = {{"You", "Jan"}, {"Car", "Zit\n"}};
    r.simulatedSeconds = 12.5;
    r.frames = 750;
    r.wallSeconds = 0.25;
    r.bestScore = 31;
    r.soloBestScore = 7;
    return r;
}

TEST(MatchReport, JsonIsOneLineWithEscapedNames) {
    const app::MatchReport r = Report();
    // The whole line is compared, so the order of the keys counts as well. The text form further
    // down keeps the quotes in the name unescaped.
    EXPECT_EQ(
        app::FormatJson(r),
        "{\"match\":1,\"mode\":\"classic\",\"skin\":3,\"outcome\":\"WIN\",\"ranking\":[{\"name\":\"You \\\"the\\\" "
        "best\",\"size\":40},{\"name\":\"Jan\",\"size\":0}],\"kills\":[{\"killer\":\"You\",\"victim\":\"Jan\"},"
        "{\"killer\":\"Car\",\"victim\":\"Zit\\n\"}],\"best_score\":31,\"solo_best_score\":7,\"simulated_"
        "seconds\":12.5,\"frames\":750,"
        "\"wall_seconds\":0.25}");
    EXPECT_NE(app::FormatText(r).find("1. You \"the\" best (40), 2. Jan (0)"), std::string::npos);
    EXPECT_NE(app::FormatText(r).find("best scores: classic 31, solo 7"), std::string::npos);
    EXPECT_NE(app::FormatText(r).find("\n  skin: 3\n"), std::string::npos);
    EXPECT_NE(app::FormatText(r).find("match 1 (classic): WIN\n"), std::string::npos);
}

// Names come from the player's typing and the scene's data: whatever bytes they hold, the line stays
// one valid JSON object, and times keep to the millisecond.
TEST(MatchReport, JsonStaysValidForAnyName) {
    struct Case {
        std::string name;
        // The name as it must stand in the JSON, its surrounding quotes included.
        std::string written;
    };
    for (const Case& c : std::vector<Case>{
             {"tab\there", "\"tab\\there\""},
             {std::string("bell\x07", 5), "\"bell\\u0007\""},
             {"Ёлка", "\"Ёлка\""},
             {"bad\xff", "\"bad\xef\xbf\xbd\""},  // not UTF-8: the byte becomes U+FFFD
             {"cut\xd0", "\"cut\xef\xbf\xbd\""},  // a two-byte letter cut short
         }) {
        app::MatchReport r = Report();
        r.ranking = {{c.name, 1}};
        const std::string json = app::FormatJson(r);
        EXPECT_NE(json.find("{\"name\":" + c.written + ",\"size\":1}"), std::string::npos) << json;
        // The sample's kills still include "Zit\n", so this fails if a line break gets through
        // unescaped there too.
        EXPECT_EQ(json.find('\n'), std::string::npos) << json;
    }
    app::MatchReport r = Report();
    // 118.08333333 is written as 118.083 and a third as 0.333. The comma or brace at the end of
    // the searched text makes sure that no further digits follow.
    r.simulatedSeconds = 118.08333333;
    r.wallSeconds = 1.0 / 3.0;
    const std::string json = app::FormatJson(r);
    EXPECT_NE(json.find("\"simulated_seconds\":118.083,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"wall_seconds\":0.333}"), std::string::npos) << json;
}

}  // namespace

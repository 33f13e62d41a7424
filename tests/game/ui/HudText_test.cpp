/*
 * Tests the plain functions behind the HUD, without a world: the order of the ranking, above all
 * among equal sizes, and the texts of the rows, the countdown and the peace counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/HudText.h"
#include "game/ui/RankingSort.h"

namespace {

struct Entry {
    char name;
    int size;
};

// Takes the list by value because RankingSort reorders it in place, and returns the names in their
// new order.
std::string Order(std::vector<Entry> teams) {
    game::RankingSort(teams, [](const Entry& e) { return e.size; });
    std::string names;
    for (const Entry& e : teams) names += e.name;
    return names;
}

TEST(RankingSort, TiesComeOutAsTheExchangeProcedureGivesThem) {
    EXPECT_EQ(Order({{'A', 5}, {'B', 9}, {'C', 9}, {'D', 3}}), "BCAD");
    // A stable sort would give "CAB"; expecting "CBA" pins how ties come out.
    EXPECT_EQ(Order({{'A', 1}, {'B', 1}, {'C', 2}}), "CBA") << "A swaps with C; B and A are equal and stay";
    EXPECT_EQ(Order({{'A', 7}, {'B', 7}, {'C', 4}, {'D', 4}}), "ABCD") << "a sorted list is left as it is";
    EXPECT_EQ(Order({}), "");
}

TEST(HudText, RowsAndCountdownAsTheScreensShowThem) {
    EXPECT_EQ(game::hud::LiveRow(27, "Helma"), " 27 Helma");
    EXPECT_EQ(game::hud::LiveRow(0, ""), " 0 ") << "an empty name leaves its spaces";
    EXPECT_EQ(game::hud::LiveEmptyRow("Out"), " Out");
    EXPECT_EQ(game::hud::TimeOutRow(1, "Helma", 27), "1 - Helma : 27");
    struct Clock {
        float minutes, seconds;
        const char* text;
        bool lastSeconds;
    };
    // Seconds are cut, not rounded: 5.9 shows as 05. Both 20.01 and 20.0 show 00:20, but only the
    // second counts as the last seconds. Minutes below zero show as 00.
    const Clock clocks[] = {
        {9.0f, 5.9f, "09:05", false}, {10.0f, 0.0f, "10:00", false},  {12.0f, 0.0f, "12:00", false},
        {2.0f, 7.0f, "02:07", false}, {0.0f, 20.01f, "00:20", false}, {0.0f, 20.0f, "00:20", true},
        {0.0f, 0.3f, "00:00", true},  {-0.5f, 3.0f, "00:03", true},   {1.0f, 10.0f, "01:10", false},
    };
    for (const Clock& c : clocks) {
        EXPECT_EQ(game::hud::TimerText(c.minutes, c.seconds), c.text);
        EXPECT_EQ(game::hud::LastSeconds(c.minutes, c.seconds), c.lastSeconds) << c.minutes << ":" << c.seconds;
    }
    EXPECT_EQ(game::hud::PeaceText("Peace time", 9.7f), "Peace time\n9");
    EXPECT_EQ(game::hud::PeaceText("Peace time", 0.4f), "Peace time\n0");
}

}  // namespace

/*
 * Takes the rate prompt from the win that opens it to the answer that closes it. ThirdWin raises
 * the win event and runs the frame in which the panel starts; a test then invokes Later or a star
 * and reads which panel is on and what was stored. The stored win count decides what comes next: 2
 * lets the following win offer again, 0 does not.
 */
#include "PromptsFixture.h"

namespace {

using game::enGameState;
using RatePrompt = PromptsFixture;

// The third win as the screens count it: the rate prompt takes the win screen's place, and its
// own start runs before the next frame.
void ThirdWin(PromptsFixture& t) {
    t.match->SetCountWinGames(2);
    t.stats->curGameState = enGameState::GAME;
    t.match->playerWin().Invoke();
    t.Frames(1);
}

TEST_F(RatePrompt, TheFirstOfferStoresIsViewUnderThePrefixBeforeAnyAnswerEvenWithSavingBarred) {
    for (const bool barred : {false, true}) {
        TearDown();
        SetUp();
        banSave = barred;
        // banSave reaches the save manager only when a scene is made, so the scene SetUp built is
        // replaced after the switch is set.
        NextScene();
        ThirdWin(*this);
        EXPECT_TRUE(On(ui->ratePanel)) << "barred " << barred << ": the prompt waits for its answer";
        EXPECT_FALSE(On(ui->winPanel));
        EXPECT_EQ(Stored("IsView"), 1) << "barred " << barred;
        EXPECT_EQ(eng::PlatformPreferences().GetInt("IsView", -1), -1) << "never under the bare name";
        EXPECT_EQ(rate->stars.size(), static_cast<std::size_t>(STARS));
    }
}

TEST_F(RatePrompt, LaterAsksAgainOnTheNextWinAndThatOfferClosesAtOnce) {
    ThirdWin(*this);
    ASSERT_TRUE(On(ui->ratePanel));
    rate->laterButton->onClick.Invoke();
    EXPECT_EQ(Stored("CountWinGames"), 2);
    EXPECT_TRUE(On(ui->winPanel)) << "the win screen comes back";
    EXPECT_FALSE(On(ui->ratePanel));

    NextScene();  // the player restarts and wins once more: the counter passes 2 again
    EXPECT_EQ(match->CountWinGames(), 2);
    stats->curGameState = enGameState::GAME;
    match->playerWin().Invoke();
    // Checked before any frame runs: the win event opens the panel, and the panel closes itself
    // only when it starts in the frame below.
    EXPECT_TRUE(On(ui->ratePanel)) << "offered again";
    Frames(1);
    EXPECT_FALSE(On(ui->ratePanel)) << "seen once already: it closes itself";
    EXPECT_TRUE(On(ui->winPanel));
    EXPECT_EQ(Stored("CountWinGames"), 0);
    EXPECT_TRUE(rate->stars.empty()) << "a closed offer binds no star";
}

TEST_F(RatePrompt, AStarIsTheAnswerAndOnlyFourOrMoreOpenTheStorePage) {
    struct Case {
        int star;  // index tapped
        bool opensPage;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        TearDown();
        SetUp();
        ThirdWin(*this);
        // The recorder lives as long as the fixture and SetUp does not clear it, so pages from
        // earlier cases are still listed: at star index 4, the page opened for index 3 is already
        // there.
        const std::vector<std::string> openedBefore = opened.Opened();
        Star(c.star).onClick.Invoke();
        EXPECT_EQ(rate->starCount, c.star + 1);
        for (int i = 0; i < STARS; ++i)
            EXPECT_EQ(StarColour(i), i <= c.star ? game::Rate::LIT_COLOR : DIM)
                << "tapped " << c.star << ", star " << i;
        std::vector<std::string> expected = openedBefore;
        if (c.opensPage) expected.push_back("https://example.org/store");
        EXPECT_EQ(opened.Opened(), expected) << "tapped " << c.star;
        EXPECT_TRUE(On(ui->winPanel));
        EXPECT_FALSE(On(ui->ratePanel));
        EXPECT_EQ(Stored("CountWinGames"), 0) << "a rating is final: no later offer";
    }
}

TEST_F(RatePrompt, APromptSwitchedOffByTheSceneHandsStraightBackToTheWinScreen) {
    // Early enough to count, since the panel has been off since it was made and its start has not
    // run.
    rate->isRate = false;
    ThirdWin(*this);
    EXPECT_FALSE(On(ui->ratePanel));
    EXPECT_TRUE(On(ui->winPanel)) << "never a screen with nothing on it";
    EXPECT_EQ(Stored("IsView"), -1) << "it was not seen";
}

}  // namespace

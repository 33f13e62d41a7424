/*
 * Checks when the privacy panel holds back the menu and the tutorial, and what accepting it stores
 * and starts. Buttons are invoked directly, and the outcome is read from the panels, the counting
 * tutorial and the key store, where -1 stands for a key that is absent. NextScene acts as a
 * restart over the keys already stored.
 */
#include "PromptsFixture.h"

namespace {

using game::enGameState;
using PrivacyPrompt = PromptsFixture;

TEST_F(PrivacyPrompt, OnAFirstStartItStaysOverEverythingUntilAccepted) {
    Frames(120);
    EXPECT_TRUE(privacy->Object().ActiveSelf());
    EXPECT_FALSE(On(ui->menuPanel));
    EXPECT_EQ(tutor->started, 0) << "the tutorial waits for the policy";
    EXPECT_EQ(stats->curGameState, enGameState::MENU);

    privacy->buttonPrivacyPolicy->onClick.Invoke();
    EXPECT_EQ(opened.Opened(), std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_TRUE(privacy->Object().ActiveSelf()) << "reading the policy is no answer";
    EXPECT_EQ(Stored("PrivacyPolicyOnStart"), -1);

    privacy->buttonAccept->onClick.Invoke();
    EXPECT_EQ(Stored("PrivacyPolicyOnStart"), 1);
    EXPECT_FALSE(privacy->Object().ActiveSelf());
    EXPECT_TRUE(On(ui->menuPanel));
}

TEST_F(PrivacyPrompt, AcceptingStartsTheTutorialAndChecksTheDailyRouletteOnlyOnceItIsPassed) {
    struct Case {
        bool tutorialPassed;
        bool dailyCheck;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        // gtest has already run SetUp once, so each case tears that down first and begins again
        // with a store of its own.
        TearDown();
        SetUp();
        if (c.tutorialPassed) Store("PassedTutorial", 1);
        NextScene();
        ASSERT_TRUE(privacy->Object().ActiveSelf());
        privacy->buttonAccept->onClick.Invoke();
        EXPECT_EQ(tutor->started, 1) << "passed " << c.tutorialPassed;
        EXPECT_EQ(stats->curGameState, enGameState::TUTORIAL) << "passed " << c.tutorialPassed;
        // 9 is the day of the month the fixture sets on the clock; -1 shows that no daily check
        // was made.
        EXPECT_EQ(Stored("SaveDay"), c.dailyCheck ? 9 : -1) << "passed " << c.tutorialPassed;
        EXPECT_EQ(On(ui->rouletePanel), c.dailyCheck) << "passed " << c.tutorialPassed;
    }
}

TEST_F(PrivacyPrompt, OnceAcceptedLaterStartsOpenTheMenuInItsPlaceAndStartOnlyATutorialNotYetPassed) {
    for (const bool passed : {false, true}) {
        TearDown();
        SetUp();
        privacy->buttonAccept->onClick.Invoke();
        if (passed) Store("PassedTutorial", 1);
        Store("SaveDay", 9);  // today's roulette granted: the menu stays
        NextScene();
        EXPECT_FALSE(privacy->Object().ActiveSelf()) << "passed " << passed;
        EXPECT_TRUE(On(ui->menuPanel)) << "passed " << passed;
        // This tutor was made by NextScene and counts from zero, so a start caused by the accept
        // above is not included.
        EXPECT_EQ(tutor->started > 0, !passed) << "passed " << passed;
        EXPECT_EQ(stats->curGameState, passed ? enGameState::MENU : enGameState::TUTORIAL) << "passed " << passed;
    }
}

}  // namespace

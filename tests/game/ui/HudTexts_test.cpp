/*
 * Checks the texts that change while the game runs: the kill feed, the countdown, the peace
 * counter, the game-over description and the menu's best-score line. A test sets fields of the
 * match directly, calls the UIManager or raises an event, and then reads texts, colours and
 * animator flags. Each test steps the world once before its first check, because the scene's start
 * writes texts of its own.
 */
#include "ScreensFixture.h"
#include "engine/scene/SceneObject.h"

namespace {

using HudTexts = ScreensFixture;

TEST_F(HudTexts, TheKillFeedHidesAfterTwoSecondsOfRealTimeEvenWhilePaused) {
    world->Step(FRAME);
    ui->ShowDieInformation("Helma", "Jan", {0, 0, 1, 1});
    EXPECT_EQ(ui->DieInformText()->text, "Helma knocked out");
    EXPECT_EQ(ui->dieInformationKillerName->text, "Jan");
    EXPECT_EQ(ui->dieInformationKillerName->Color(), glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(ui->DieInformation->GetBool("Show"));
    // With game time stopped, only a timer on real time can run out: the notice still shows at 1.9
    // s and is gone at 2.1 s.
    eng::Time::SetTimeScale(0.0f);
    Run(1.9f);
    EXPECT_TRUE(ui->DieInformation->GetBool("Show"));
    Run(0.2f);
    EXPECT_FALSE(ui->DieInformation->GetBool("Show"));
}

TEST_F(HudTexts, AnOlderNoticesHideCanHideANewerOne) {
    world->Step(FRAME);
    ui->ShowDieInformation("Car", "Zit", {1, 0, 0, 1});
    EXPECT_EQ(ui->DieInformText()->text, "Car knocked out") << "\"Car\" is not translated";
    Run(1.5f);
    ui->ShowDieInformation("Helma", "Jan", {0, 0, 1, 1});
    // Now 2.1 s after the first notice and 0.6 s after the second: the first one's hide, due at 2
    // s, has taken the second away early.
    Run(0.6f);
    EXPECT_FALSE(ui->DieInformation->GetBool("Show")) << "each notice schedules its own hide";
}

TEST_F(HudTexts, TheCountdownTurnsRedOnceInItsLastTwentySeconds) {
    world->Step(FRAME);
    match->timerMinuts = 0.0f;
    match->timerSeconds = 20.01f;
    ui->UpdateTimerText();
    EXPECT_EQ(ui->timerText->text, "00:20");
    EXPECT_EQ(ui->timerText->Color(), glm::vec4(1.0f));
    match->timerSeconds = 20.0f;
    ui->UpdateTimerText();
    EXPECT_EQ(ui->timerText->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(ui->timerAnimator->GetBool("Show"));
    // Set back to white by hand, so that a second turn to red would be seen.
    ui->timerText->SetColor(glm::vec4(1.0f));
    ui->UpdateTimerText();
    EXPECT_EQ(ui->timerText->Color(), glm::vec4(1.0f)) << "once a match";
}

TEST_F(HudTexts, ThePeaceCounterHandsOverToTheCountdown) {
    world->Step(FRAME);
    stats->currentGameType = game::enGameType::CLASSIC;
    // Switched off first, so that finding it active later shows that the end of the peace time
    // turned it on.
    ui->timerAnimator->Object().SetActive(false);
    match->invulnerbability = true;
    // The fraction is cut, so the counter already shows 0 with 0.4 s left, yet the peace lasts
    // until the time itself reaches zero.
    match->invulnerabilityTime = 0.4f;
    ui->ShieldTimerUpdate();
    EXPECT_EQ(ui->shieldTimerText->text, "Peace\n0");
    EXPECT_TRUE(match->invulnerbability);
    match->invulnerabilityTime = 0.0f;
    ui->ShieldTimerUpdate();
    EXPECT_FALSE(match->invulnerbability);
    EXPECT_TRUE(ui->shieldTimerPanel->GetBool("Hide"));
    EXPECT_TRUE(ui->timerAnimator->Object().ActiveSelf());
    EXPECT_TRUE(ui->timerAnimator->GetTrigger("ShowTimer"));
}

TEST_F(HudTexts, ACarKillShowsTheCarLineAndNoKiller) {
    world->Step(FRAME);  // the description's own text is applied at scene start
    EXPECT_EQ(ui->dieDescription->text, "Knocked out by");
    // Set before the event is raised, because the handler picks the car's line by this flag.
    match->playerDieFromCar = true;
    match->playerDie().Invoke();
    EXPECT_EQ(ui->dieDescription->text, "Car!");
    // The element is disabled so that it cannot write its localized text over "Car!".
    EXPECT_FALSE(ui->dieDescription->Object().GetComponent<game::Localizations>()->Enabled());
    EXPECT_EQ(ui->playerKilled->text, "");
    EXPECT_EQ(ui->playerKilled->Color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Shown(), std::set<std::string>{"GameOver"});
}

// The menu's best-score line: the classic line fades out over 2.5 s, the solo line fades in over
// the next 2.5 s and holds 1.2 s; a started match ends the routine at its next check.
TEST_F(HudTexts, TheBestScoreLineAlternatesWithItsFades) {
    // Both scores are set before the first step, in which the routine writes its first line.
    match->bestScore = 12;
    match->soloBestScore = 40;
    world->Step(FRAME);
    EXPECT_EQ(ui->bestScoreText->text, "Best: 12");
    // Half of the 2.5 s fade, so alpha is near 0.5; the tolerance allows for whole frames.
    Run(1.25f);
    EXPECT_NEAR(ui->bestScoreText->Color().a, 0.5f, 0.02f);
    // At 2.52 s in all, the solo line is 0.02 s into its fade, an alpha of about 0.008.
    Run(1.27f);
    EXPECT_EQ(ui->bestScoreText->text, "Solo: 40");
    EXPECT_LT(ui->bestScoreText->Color().a, 0.03f);
    Run(2.5f);
    EXPECT_FLOAT_EQ(ui->bestScoreText->Color().a, 1.0f);
    // Set at about 5.02 s, during the solo line's hold, so the line must stay as it is.
    stats->curGameState = game::enGameState::GAME;
    Run(1.0f);
    EXPECT_EQ(ui->bestScoreText->text, "Solo: 40");
    Run(6.0f);
    EXPECT_EQ(ui->bestScoreText->text, "Solo: 40") << "the routine ended after its hold";
    EXPECT_FLOAT_EQ(ui->bestScoreText->Color().a, 1.0f);
}

}  // namespace

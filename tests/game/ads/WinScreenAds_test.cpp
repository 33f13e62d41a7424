// The ad timer and the win screen's full-screen ad rule together, with the real ad flow and
// adapter over a network that fills at once.
#include <gtest/gtest.h>

#include "game/ads/AdsTimer.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

class WinScreenAds : public ScreensFixture {
protected:
    void BeforeTheSceneIsMade() override { world->CreateObject("AdsTimer")->AddComponent<game::AdsTimer>(); }
    int Shown() const { return ads.Asked().shows; }
};

TEST_F(WinScreenAds, TheTimerCountsPlayedTimeOnlyAndTwoQuickWinsShowOneAd) {
    world->Step(FRAME);
    game::AdsTimer::singleton->currentTime = 125.0f;
    ui->ShowWin();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(match->CountGames(), 0);

    Run(100.0f);
    match->SetCountGames(2);  // two scene starts since
    ui->ShowWin();
    EXPECT_EQ(Shown(), 1) << "100 s and two scene starts after an ad: no second ad";

    eng::Time::SetTimeScale(0.0f);
    Run(60.0f);
    eng::Time::SetTimeScale(1.0f);
    ui->ShowWin();
    EXPECT_EQ(Shown(), 1) << "a paused minute does not count towards the 120 s";
    EXPECT_EQ(match->CountGames(), 2);

    Run(20.5f);
    ui->ShowWin();
    EXPECT_EQ(Shown(), 2) << "120 s of play since the last ad";
    EXPECT_EQ(match->CountGames(), 0);
    EXPECT_LT(game::AdsTimer::singleton->currentTime, 1.0f);
}

}  // namespace

/*
 * Plays the roulette screen through its buttons and checks what each step leaves on the panels, in
 * the profile and in the store. A test sets the free-spin flag, opens the screen, taps start and
 * then stop. The strip slows to a halt, the slot under the centre gives skinNumber, finishResult
 * stays set until that slot is centred, and the reward panel and later its Next button follow.
 * Most waits run until such a state is reached, so they have to come in this order. The derived
 * fixtures differ only in the skins owned beforehand.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "tests/game/meta/RouleteFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Roulette = RouleteFixture;

// Where the strip stands: every slot's x, front to back.
std::vector<float> Xs(const game::Roulete& r) {
    // The order is that of items and nothing is sorted, so front() is the first slot of the list,
    // wherever it stands.
    std::vector<float> xs;
    for (const auto& slot : r.items) xs.push_back(slot->anchoredPosition.x);
    return xs;
}

// The differences are signed, so this checks the order of items as well as the gaps: a slot that
// moved to the other end of the strip without moving in the list would show up as a large or
// negative step.
void ExpectEvenlySpaced(const game::Roulete& r) {
    const std::vector<float> xs = Xs(r);
    for (std::size_t k = 1; k < xs.size(); ++k)
        EXPECT_NEAR(xs[k] - xs[k - 1], RouleteFixture::SLOT, 0.01f) << "between slots " << k - 1 << " and " << k;
}

// --- The start button ---------------------------------------------------------------------------

TEST_F(Roulette, AFreeSpinReadsSelectAndStartsAtOnce) {
    // One is the value that counts as a free spin; the next test shows that 0 and 2 do not.
    profile->SetAcceptRoulete(1);
    Open();
    EXPECT_EQ(roulette->startButtonText->text, "Select");
    EXPECT_FALSE(roulette->chooseButton->Object().ActiveSelf()) << "no stop button before a spin";
    Tap(roulette->startRouletButton);
    EXPECT_TRUE(videos.empty()) << "no video for a free spin";
    EXPECT_TRUE(Moving());
    EXPECT_FALSE(roulette->startRouletButton->Object().ActiveSelf());
    EXPECT_TRUE(roulette->chooseButton->Object().ActiveSelf());
    EXPECT_FALSE(roulette->menuButton->interactable) << "no way out while the strip runs";
    EXPECT_EQ(profile->AcceptRoulete(), 0) << "the free spin is used up";
    // The profile and the store are checked apart. The default of -1 differs from the expected 0,
    // so a key that was never written fails here instead of passing.
    EXPECT_EQ(game::SaveManager::GetKey("AcceptRoulete", int32_t{-1}), 0) << "and stored so";
}

TEST_F(Roulette, WithoutAFreeSpinItReadsOpenAndStartsOnlyAfterAWatchedVideo) {
    // With 2 as well as 0, the test shows that a flag that is merely not zero gives no free spin.
    for (int accept : {0, 2}) {
        profile->SetAcceptRoulete(accept);
        Open();
        EXPECT_EQ(roulette->startButtonText->text, "Open") << accept;
        Tap(roulette->startRouletButton);
        ASSERT_EQ(videos.size(), 1u) << accept;
        EXPECT_FALSE(Moving()) << "a skipped or unfinished video runs nothing";
        EXPECT_TRUE(roulette->startRouletButton->Object().ActiveSelf());
        // Emptied so that the count of one in the next pass belongs to that pass's own tap.
        videos.clear();
    }
    // The flag is still 2 from the last pass, so this start needs a video too, and the spin then
    // brings the flag to 0.
    Tap(roulette->startRouletButton);
    FinishVideo();
    EXPECT_TRUE(Moving());
    EXPECT_EQ(profile->AcceptRoulete(), 0);
}

TEST_F(Roulette, AfterASpinAndNextTheNextOpeningAsksForAVideo) {
    profile->SetAcceptRoulete(1);
    Open();
    SpinToReward();
    // SpinToReward ends before Next is there, as the button comes a second and a half after the
    // panel, so the tap has to wait for it.
    ASSERT_TRUE(RunUntil([this] { return roulette->rewardButtonNext->Object().ActiveSelf(); }));
    Tap(roulette->rewardButtonNext);
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    EXPECT_FALSE(ui->rouletePanel->ActiveSelf());
    EXPECT_EQ(profile->AcceptRoulete(), 0);
    Open();
    EXPECT_EQ(roulette->startButtonText->text, "Open");
    EXPECT_TRUE(roulette->startRouletButton->Object().ActiveSelf() && roulette->startRouletButton->interactable);
    EXPECT_TRUE(roulette->menuButton->interactable);
}

// --- The fill -----------------------------------------------------------------------------------

class RouletteWithOwnedSkins : public RouleteFixture {
public:
    // GoogleTest runs the constructor before SetUp, so the list is filled before any set-up step
    // can read it. Of the skins 0 to 4 it leaves 1 and 4.
    RouletteWithOwnedSkins() { ownedBefore = {"Item0", "Item2", "Item3"}; }
};

TEST_F(RouletteWithOwnedSkins, OwnedSkinsAreNeverOfferedAlsoAfterAgain) {
    profile->SetAcceptRoulete(1);
    Open();
    const std::vector<int> filled = SlotSkins();
    // The set drops the repeats, so it compares which skins appear and not how often.
    const std::set<int> offered(filled.begin(), filled.end());
    EXPECT_EQ(offered, (std::set<int>{1, 4})) << "twelve slots from two skins: both are drawn";
    for (const auto& slot : roulette->items) {
        const int skin = slot->Object().GetComponent<game::PanSettings>()->skinNumber;
        EXPECT_EQ(slot->Object().GetComponent<eng::RawImage>()->texture, profile->icons[static_cast<std::size_t>(skin)])
            << "a slot shows the picture of the skin it carries";
    }

    SpinToReward();
    const int prize = roulette->skinNumber;
    // The draw may end on either skin, so the test accepts both and works out the rest from the
    // one that came.
    ASSERT_TRUE(prize == 1 || prize == 4);
    Tap(roulette->againButton);
    FinishVideo();
    // With prize 4 the owned skins are 0, 2, 3 and 4, which leaves 1 for every slot; with prize 1
    // it is 4.
    const int other = prize == 1 ? 4 : 1;
    EXPECT_EQ(SlotSkins(), std::vector<int>(SLOTS, other)) << "the prize just won left the pool: one skin fills all";
    EXPECT_EQ(roulette->startButtonText->text, "Select") << "the video paid for the spin";
    EXPECT_FALSE(RewardShown());
    EXPECT_FALSE(roulette->rewardButtonNext->Object().ActiveSelf());
}

class RouletteWithEverySkinOwned : public RouleteFixture {
public:
    RouletteWithEverySkinOwned() { ownedBefore = {"Item0", "Item1", "Item2", "Item3", "Item4"}; }
};

TEST_F(RouletteWithEverySkinOwned, OffersNothingAndTheMenuHidesItsButton) {
    EXPECT_FALSE(ui->rouleteButton->Object().ActiveSelf()) << "nothing is left to win";
    profile->SetAcceptRoulete(1);  // a daily grant opens it all the same
    Open();
    EXPECT_TRUE(ui->rouletePanel->ActiveSelf());
    EXPECT_FALSE(roulette->startRouletButton->Object().ActiveSelf());
    EXPECT_TRUE(roulette->allOwnedNotice->ActiveSelf());
    EXPECT_TRUE(roulette->menuButton->interactable);
    EXPECT_TRUE(roulette->relativeTexture.empty());
    Tap(roulette->menuButton);
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
}

class RouletteWithOneSkinLeft : public RouleteFixture {
public:
    RouletteWithOneSkinLeft() { ownedBefore = {"Item0", "Item1", "Item2", "Item4"}; }
};

TEST_F(RouletteWithOneSkinLeft, WinningTheLastSkinHidesTheMenuButtonAndTheAgainButton) {
    EXPECT_TRUE(ui->rouleteButton->Object().ActiveSelf());
    profile->SetAcceptRoulete(1);
    Open();
    // Only skin 3 is not owned, so the expected fill is exact and the prize below is known without
    // fixing the draw.
    EXPECT_EQ(SlotSkins(), std::vector<int>(SLOTS, 3));
    EXPECT_FALSE(roulette->allOwnedNotice->ActiveSelf());
    SpinToReward();
    EXPECT_EQ(roulette->skinNumber, 3);
    // The menu's button is already hidden while the reward shows, before any tap leads back to the
    // menu.
    EXPECT_FALSE(ui->rouleteButton->Object().ActiveSelf());
    EXPECT_FALSE(roulette->againButton->Object().ActiveSelf()) << "no video for a spin that wins nothing";
    EXPECT_TRUE(roulette->playButton->Object().ActiveInHierarchy());
}

// --- The spin, the stop and the prize ------------------------------------------------------------

TEST_F(Roulette, AStopTappedAtOnceSlowsDownForMoveSpeedOver276Seconds) {
    profile->SetAcceptRoulete(1);
    Open();
    Tap(roulette->startRouletButton);
    Tap(roulette->chooseButton);
    EXPECT_FALSE(roulette->chooseButton->Object().ActiveSelf());
    // The clock is read after the stop tap, so only the slowdown is measured and not the run
    // before it.
    const double start = eng::Time::TimeSinceStart();
    ASSERT_TRUE(RunUntil([this] { return !Moving(); }));
    const double slowdown = eng::Time::TimeSinceStart() - start;
    // The expected time is the speed divided by 276: a speed of 552 would take 2 seconds. The
    // margin of 0.04 is two steps of 0.02, as the stop can only fall on a step.
    EXPECT_NEAR(slowdown, SPEED / 276.0f, 0.04) << "within two fixed steps";
    EXPECT_EQ(roulette->tempSpeed, SPEED) << "ready for the centring";
}

TEST_F(Roulette, TheSlotUnderTheCentreIsWonAtTheStopAndCentredWithTheStripInStep) {
    profile->SetAcceptRoulete(1);
    Open();
    Tap(roulette->startRouletButton);
    Seconds(2.0f);  // several slots wrap around meanwhile
    Tap(roulette->chooseButton);
    ASSERT_TRUE(RunUntil([this] { return !Moving(); }));
    // finishResult is set at the stop and cleared once the prize is centred, so it is checked here
    // before the wait below for its end.
    ASSERT_TRUE(roulette->finishResult) << "a slot lay under the centre";
    const int prize = roulette->skinNumber;
    EXPECT_TRUE(Owned(prize)) << "owned from the stop on, before the reward panel";
    EXPECT_EQ(roulette->tempAnchord->Object().GetComponent<game::PanSettings>()->skinNumber, prize);
    EXPECT_EQ(roulette->rewardRaw->texture, profile->icons[static_cast<std::size_t>(prize)]);
    // Goes through every skin, so a second skin handed out by mistake fails as surely as a missing
    // prize.
    for (int skin = 0; skin < SKINS; ++skin) EXPECT_EQ(Owned(skin), skin == prize) << skin;

    ASSERT_TRUE(RunUntil([this] { return !roulette->finishResult; }, 2.0f));
    // The position is taken as a share of a width of 1080, whose middle is 0.5. The limits 0.49
    // and 0.51 are 529.2 and 550.8, which is 10.8 units to either side of 540.
    const float centre = roulette->tempAnchord->Position().x / 1080.0f;
    EXPECT_GE(centre, 0.49f);
    EXPECT_LE(centre, 0.51f);
    // Centring has to shift the whole strip by the same amount; moving the prize's slot alone
    // would break the spacing next to it.
    ExpectEvenlySpaced(*roulette);
    EXPECT_EQ(roulette->items.size(), static_cast<std::size_t>(SLOTS)) << "slots are recycled, never made";
    const std::vector<float> xs = Xs(*roulette);
    // These positions count from the middle, so the left edge is at -540, half of 1080.
    EXPECT_LT(xs.front(), -540.0f) << "the front slot is off the left edge after wrapping";
}

TEST_F(Roulette, NoSlotUnderTheCentreWinsNothingAndGivesTheSpinBack) {
    profile->SetAcceptRoulete(1);
    Open();
    Tap(roulette->startRouletButton);
    Tap(roulette->chooseButton);
    // With raycastTarget off on every slot's picture, the search under the centre finds none. It
    // happens after the stop tap and before the halt, since the prize is decided at the halt.
    for (const auto& slot : roulette->items) slot->Object().GetComponent<eng::RawImage>()->raycastTarget = false;
    ASSERT_TRUE(RunUntil([this] { return !Moving(); }));
    // Longer than the centring and the half second before the reward, so a reward that came late
    // would still be seen.
    Seconds(3.0f);
    for (int skin = 0; skin < SKINS; ++skin) EXPECT_FALSE(Owned(skin)) << skin;
    EXPECT_FALSE(roulette->finishResult);
    EXPECT_FALSE(RewardShown());
    EXPECT_TRUE(roulette->startRouletButton->Object().ActiveSelf() && roulette->startRouletButton->interactable);
    EXPECT_EQ(roulette->startButtonText->text, "Select") << "the spin was not used up";
    EXPECT_TRUE(roulette->menuButton->interactable);
}

TEST_F(Roulette, TheRewardPanelComesHalfASecondAfterCentringAndNextASecondAndAHalfLaterInRealTime) {
    profile->SetAcceptRoulete(1);
    Open();
    Tap(roulette->startRouletButton);
    Tap(roulette->chooseButton);
    // Both conditions are needed: the strip stands still from the stop on, while finishResult
    // stays set until the centring is over.
    ASSERT_TRUE(RunUntil([this] { return !Moving() && !roulette->finishResult; }));
    eng::Time::SetTimeScale(0.0f);  // the delays wait in real time: a paused game still gets there
    const double centred = eng::Time::RealTimeSinceStart();
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }, 2.0f));
    // The state is looked at between frames, so the measured delay can be off by a frame or so at
    // each end; the margin is two and a half frames.
    EXPECT_NEAR(eng::Time::RealTimeSinceStart() - centred, 0.5, 2.5 * FRAME);
    EXPECT_FALSE(roulette->parentPanel->ActiveSelf()) << "the strip gives way to the reward";
    EXPECT_FALSE(roulette->rewardButtonNext->Object().ActiveSelf());
    const double shown = eng::Time::RealTimeSinceStart();
    ASSERT_TRUE(RunUntil([this] { return roulette->rewardButtonNext->Object().ActiveSelf(); }, 3.0f));
    EXPECT_NEAR(eng::Time::RealTimeSinceStart() - shown, 1.5, 2.5 * FRAME);
}

TEST_F(Roulette, AnotherSpinBeforeNextCameWaitsItsOwnSecondAndAHalf) {
    profile->SetAcceptRoulete(1);
    Open();
    SpinToReward();
    // Tapped without waiting for Next, so the first reward's delay is still running when the
    // second spin begins.
    Tap(roulette->againButton);
    FinishVideo();
    Tap(roulette->startRouletButton);
    Tap(roulette->chooseButton);
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    Seconds(0.5f);
    EXPECT_FALSE(roulette->rewardButtonNext->Object().ActiveSelf()) << "the first reward's Next is void";
    // Half a second of the second delay has passed, so about one second is left and the limit of
    // 1.5 is enough.
    ASSERT_TRUE(RunUntil([this] { return roulette->rewardButtonNext->Object().ActiveSelf(); }, 1.5f));
}

TEST_F(Roulette, ARunningStripAllocatesNothing) {
    profile->SetAcceptRoulete(1);
    Open();
    Tap(roulette->startRouletButton);
    // The strip runs first, so that what is allocated once at the start of a spin is not counted.
    Seconds(0.5f);
    testsupport::StartCountingAllocations();
    // The step is called directly and no frame runs, so the count covers the roulette's own work.
    // At 0.02 seconds a step, 300 steps stand for 6 seconds of running.
    for (int step = 0; step < 300; ++step) roulette->OnFixedStep();  // several slots wrap meanwhile
    EXPECT_EQ(testsupport::StopCountingAllocations(), 0);
    // Shows that the counted steps moved a running strip and did not idle on a stopped one.
    EXPECT_TRUE(Moving());
}

// --- The 3-D display and leaving -----------------------------------------------------------------

TEST_F(Roulette, TheRewardShowsThePrizesModelAloneAndClosingLeavesTheEquippedOne) {
    profile->SetSkinIndex(2);
    profile->SetAcceptRoulete(1);
    Open();
    for (int i = 0; i < SKINS; ++i) {
        // While the strip is on screen every rig is on but no model is shown; the prize's model
        // alone appears with the reward.
        EXPECT_TRUE(RigOn(i)) << i;
        EXPECT_FALSE(ModelShown(i)) << i;
    }
    SpinToReward();
    const int first = roulette->skinNumber;
    for (int i = 0; i < SKINS; ++i) EXPECT_EQ(ModelShown(i), i == first) << i;
    Tap(roulette->againButton);
    FinishVideo();
    SpinToReward();
    const int second = roulette->skinNumber;
    // The first prize's model has to be hidden again when the second one appears.
    for (int i = 0; i < SKINS; ++i) EXPECT_EQ(ModelShown(i), i == second) << "after again, skin " << i;

    ASSERT_TRUE(RunUntil([this] { return roulette->rewardButtonNext->Object().ActiveSelf(); }));
    Tap(roulette->rewardButtonNext);
    EXPECT_EQ(profile->SkinIndex(), 2) << "Next keeps the prize owned, not worn";
    EXPECT_TRUE(ui->camerasObject->ActiveSelf());
    for (int i = 0; i < SKINS; ++i) EXPECT_EQ(RigOn(i), i == 2) << i;
    EXPECT_TRUE(ModelShown(2));
}

TEST_F(Roulette, PlayWearsThePrizeAndStartsTheMatch) {
    profile->SetAcceptRoulete(1);
    Open();
    SpinToReward();
    const int prize = roulette->skinNumber;
    // Play works as soon as the reward shows, without waiting for Next.
    Tap(roulette->playButton);
    EXPECT_EQ(matchesStarted, 1);
    EXPECT_EQ(profile->SkinIndex(), prize);
    EXPECT_EQ(game::SaveManager::GetKey("SkinIndex", int32_t{-1}), prize);
    // Presets are indexed by skin number, so the prize picks the mesh and tint expected on the
    // body and the team.
    const game::DataContainer::CharacterPreset& worn = profile->presets[static_cast<std::size_t>(prize)];
    EXPECT_EQ(body->skin, worn.mesh);
    EXPECT_EQ(body->tint, worn.material);
    EXPECT_EQ(team->teamMesh, worn.mesh) << "the people who join wear it too";
    EXPECT_EQ(team->teamMaterial, worn.material);
}

TEST_F(Roulette, TheMenuButtonLeadsBackFromTheReadyScreen) {
    Open();
    Tap(roulette->menuButton);
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    EXPECT_FALSE(ui->rouletePanel->ActiveSelf());
    // The reward turns this panel off, so it has to be on here for the next opening to show the
    // strip.
    EXPECT_TRUE(roulette->parentPanel->ActiveSelf());
}

TEST_F(Roulette, ASceneGoingAwayWhileItIsOpenMakesNoManagerAnew) {
    Open();
    world->Destroy(&profile->Object());  // torn down before the roulette, as a reload may
    world->Destroy(ui->rouletePanel.Get());
    // The frame lets both removals take effect. A profile created on demand while the roulette
    // closes would then be found below.
    Frames(1);
    EXPECT_TRUE(world->FindAllOfType<game::DataContainer>().empty());
}

}  // namespace

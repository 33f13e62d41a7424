/*
 * Drives the rewarded video flow from the request through its panels to the result. A static call
 * on the manager opens the question or goes straight to the loading panel, the adapter plays the
 * video, and the result closes the loading panel, opens the matching result panel and, for a
 * finished video only, runs the caller's action. Tests tap panel buttons by invoking their click
 * events and end videos through the scripted network. Where a panel's first pose matters, it is
 * checked before a frame runs, because the animator then starts to move it.
 */
#include "game/ads/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using eng::ads::enShowResult;
using game::AdsManager;

class AdFlow : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Has to follow the base SetUp, which replaces the network with a new one and so drops
        // earlier settings.
        network.SetShowResult(std::nullopt);  // each video plays until the test ends it
        // One frame lets the scene's components start before a test makes its first request.
        Frames(1, POLL_FRAME);
    }
    AdsManager::Action Counter(int& count) {
        // The action holds a reference, so the counter must live until the flow has run or dropped
        // the action.
        return [&count] { ++count; };
    }
    static glm::vec3 Scale(const eng::Ref<eng::Animator>& panel) {
        return panel->GetComponent<eng::RectTransform>()->localScale;
    }
};

TEST_F(AdFlow, ACompletedVideoRunsTheActionOnceAndASkippedOneNever) {
    struct Case {
        enShowResult result;
        int actions;
        bool finishPanel, noFinishPanel, noLoadedPanel;
    };
    // Each result opens exactly one of the three result panels, and only a finished video pays
    // out.
    const Case cases[] = {{enShowResult::FINISHED, 1, true, false, false},
                          {enShowResult::SKIPPED, 0, false, true, false},
                          {enShowResult::FAILED, 0, false, false, true}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        int rewards = 0;
        AdsManager::ShowRewardedVideoWithoutConfirmation(Counter(rewards));
        EXPECT_TRUE(Shown(ads->panelLoad));
        network.Finish(c.result);
        // About 0.47 s, enough for the loading panel to take its "Hide" trigger and reach that
        // state.
        Frames(30, POLL_FRAME);
        EXPECT_EQ(rewards, c.actions) << static_cast<int>(c.result);
        EXPECT_TRUE(ads->panelLoad->IsInState("Hide")) << "every result closes the loading panel";
        EXPECT_EQ(ads->panelFinish->Object().ActiveSelf(), c.finishPanel);
        EXPECT_EQ(ads->panelNoFinish->Object().ActiveSelf(), c.noFinishPanel);
        EXPECT_EQ(ads->panelVideoNoLoaded->Object().ActiveSelf(), c.noLoadedPanel);
    }
}

TEST_F(AdFlow, ASecondRequestReplacesTheFirst) {
    int first = 0, second = 0;
    AdsManager::ShowRewardedVideoWithoutConfirmation(Counter(first));
    AdsManager::ShowRewardedVideoWithoutConfirmation(Counter(second));
    network.Finish(enShowResult::FINISHED);
    EXPECT_EQ(first, 0) << "the earlier request's action was dropped";
    EXPECT_EQ(second, 1);
    // The manager's listener for the first request was replaced and not added to; with two
    // listeners, one finished video could pay out twice.
    EXPECT_EQ(adapter->RewardedVideoFinished().ListenerCount(), 1u);
}

TEST_F(AdFlow, EveryPanelStartsWideAndFlatBeforeItsShow) {
    // The pose from which "Show" grows the panel: 1.6 times as wide and half as high. It must be
    // set when the panel is switched on, or its first frame would appear at the scale it last had.
    const glm::vec3 start(1.6f, 0.5f, 1.0f);
    int rewards = 0;
    AdsManager::ShowRewardedVideo(Counter(rewards), nullptr, nullptr, false);
    EXPECT_TRUE(Shown(ads->panelQuestionRewardsAds));
    EXPECT_EQ(Scale(ads->panelQuestionRewardsAds), start);
    Tap(ads->panelQuestionRewardsAds, "OK");
    EXPECT_TRUE(Shown(ads->panelLoad));
    EXPECT_EQ(Scale(ads->panelLoad), start);
    network.Finish(enShowResult::FINISHED);
    EXPECT_TRUE(Shown(ads->panelFinish));
    EXPECT_EQ(Scale(ads->panelFinish), start);
    EXPECT_EQ(rewards, 1);
    // The finished case is covered above, so these two videos open the remaining result panels.
    // They also show that a request may carry no action.
    for (const enShowResult result : {enShowResult::SKIPPED, enShowResult::FAILED}) {
        AdsManager::ShowRewardedVideoWithoutConfirmation(nullptr);
        network.Finish(result);
    }
    for (const auto* panel : {&ads->panelNoFinish, &ads->panelVideoNoLoaded}) {
        EXPECT_TRUE(Shown(*panel)) << (*panel)->Object().Name();
        EXPECT_EQ(Scale(*panel), start) << (*panel)->Object().Name();
    }
}

TEST_F(AdFlow, TheQuestionShowsTheChargeOrTheProductText) {
    for (const bool charge : {true, false}) {
        AdsManager::ShowRewardedVideo(nullptr, nullptr, nullptr, charge);
        EXPECT_EQ(PartOf(ads->panelQuestionRewardsAds, "TextCharge").ActiveSelf(), charge);
        EXPECT_EQ(PartOf(ads->panelQuestionRewardsAds, "TextProduct").ActiveSelf(), !charge);
        // Closes the question so that the next round opens it afresh with the other text.
        AdsManager::CloseCurrentPanelQuestion();
    }
}

TEST_F(AdFlow, DecliningRunsTheDeclineActionClearsTheCloseActionAndPlaysNothing) {
    int rewards = 0, declined = 0, closed = 0;
    AdsManager::ShowRewardedVideo(Counter(rewards), Counter(declined), Counter(closed), false);
    EXPECT_TRUE(ads->isShowQuestion);
    // The close action is stored while the question is still up, before a video is agreed to,
    // which is why declining has to clear it.
    EXPECT_TRUE(static_cast<bool>(ads->funcClosePanelLoad));
    Tap(ads->panelQuestionRewardsAds, "NO");
    EXPECT_EQ(declined, 1);
    EXPECT_FALSE(ads->funcClosePanelLoad) << "a stale close action would run at a later video's close";
    EXPECT_FALSE(ads->isShowQuestion);
    EXPECT_TRUE(Hiding(ads->panelQuestionRewardsAds));
    EXPECT_EQ(network.Asked().showsWithCallback, 0);

    // Closing the question from code declines with no action; a closed question ignores it.
    AdsManager::ShowRewardedVideo(Counter(rewards), Counter(declined), Counter(closed), false);
    AdsManager::CloseCurrentPanelQuestion();
    // The second call meets a question that is already closed. The decline count stays at the 1
    // from the tap above, so neither call ran the action.
    AdsManager::CloseCurrentPanelQuestion();
    EXPECT_EQ(declined, 1);
    EXPECT_FALSE(ads->funcClosePanelLoad);
    EXPECT_EQ(rewards + closed, 0);
}

TEST_F(AdFlow, AQuestionAskedAgainInTheFrameItWasDeclinedStaysUp) {
    AdsManager::ShowRewardedVideo(nullptr, nullptr, nullptr, false);
    // About 0.31 s lets the question's "Show" play, so the tap declines a panel that is fully up.
    Frames(20, POLL_FRAME);
    Tap(ads->panelQuestionRewardsAds, "NO");
    // No frame runs between the decline and this request, so the "Hide" trigger is still waiting
    // when "Show" is asked for. If it were left set, the animator would hide the new question
    // while the flow still counted it as open.
    AdsManager::ShowRewardedVideo(nullptr, nullptr, nullptr, true);
    Frames(30, POLL_FRAME);
    EXPECT_TRUE(ads->panelQuestionRewardsAds->IsInState("Show"));
    EXPECT_TRUE(ads->isShowQuestion);
}

TEST_F(AdFlow, WithoutTheQuestionPanelTheConfirmedVariantLogsAndDoesNothing) {
    ads->isShowPanelQuestion = false;
    int calls = 0;
    eng::LogCapture log;
    // All three actions share one counter, so a single zero at the end proves that none of them
    // ran.
    AdsManager::ShowRewardedVideo(Counter(calls), Counter(calls), Counter(calls), true);
    EXPECT_TRUE(log.Contains("isShowPanelQuestion = false"));
    EXPECT_FALSE(ads->panelQuestionRewardsAds->Object().ActiveSelf());
    EXPECT_FALSE(ads->isShowQuestion);
    EXPECT_FALSE(ads->funcClosePanelLoad);
    // Longer than the 7.75 s for which the adapter keeps checking, so a request started by mistake
    // would have shown its video by now.
    Polls(9.0f);
    EXPECT_EQ(network.Asked().showsWithCallback, 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdFlow, CloseOnTheLoadingPanelRunsTheCloseActionUntilAResultClearsIt) {
    int rewards = 0, closed = 0;
    AdsManager::ShowRewardedVideo(Counter(rewards), nullptr, Counter(closed), true);
    Tap(ads->panelQuestionRewardsAds, "OK");
    // Closing the panel does not stop the video: the network is still playing it, and its result
    // arrives below.
    Tap(ads->panelLoad, "Close");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Hiding(ads->panelLoad));
    network.Finish(enShowResult::FINISHED);
    EXPECT_EQ(rewards, 1) << "a result after the close is still handled";

    AdsManager::ShowRewardedVideoWithoutConfirmation(nullptr);
    network.Finish(enShowResult::SKIPPED);
    // The panel's button still works after a result, but the earlier request's close action is
    // gone, so the count stays at 1.
    Tap(ads->panelLoad, "Close");
    EXPECT_EQ(closed, 1) << "the result cleared the close action";
}

TEST_F(AdFlow, WithoutTheLoadingPanelNoneShowsAndCloseKeepsItsListeners) {
    ads->isShowPanelLoad = false;
    int sentinel = 0;
    // Stands for a listener that the flow did not add. With the loading panel turned off, the flow
    // must leave this button alone; clearing its listeners would lose the count.
    PartOf(ads->panelLoad, "Close").GetComponent<eng::Button>()->onClick.AddListener(Counter(sentinel));
    AdsManager::ShowRewardedVideoWithoutConfirmation(nullptr);
    EXPECT_FALSE(ads->panelLoad->Object().ActiveSelf());
    Tap(ads->panelLoad, "Close");
    EXPECT_EQ(sentinel, 1);
}

TEST_F(AdFlow, ANetworkThatAnswersAtOnceLeavesNoLoadingPanelUp) {
    // The result now arrives inside the request call itself. If the loading panel were opened
    // after the video was asked for, it would come up once its closing had already been handled,
    // and would stay.
    network.SetShowResult(enShowResult::FINISHED);
    int rewards = 0;
    AdsManager::ShowRewardedVideoWithoutConfirmation(Counter(rewards));
    Frames(30, POLL_FRAME);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ads->panelLoad->IsInState("Hide"));
    EXPECT_TRUE(ads->panelFinish->IsInState("Show"));
}

TEST_F(AdFlow, AResultAfterTheSceneWentTouchesNothingOfIt) {
    int rewards = 0;
    AdsManager::ShowRewardedVideoWithoutConfirmation(Counter(rewards));
    // The adapter lives through the reload with its video still playing, while the manager and
    // panels that asked for it are replaced. The late result must therefore find no action to run
    // and no old panel to touch.
    world->ReloadScene();
    Frames(2, POLL_FRAME);
    network.Finish(enShowResult::FINISHED);
    EXPECT_EQ(rewards, 0) << "the reward belonged to the scene that is gone";
    // Goes through the static call, which finds the new scene's manager. The fixture's own adapter
    // pointer now names the copy that removed itself, so it is not used here.
    AdsManager::ShowRewardedVideoWithoutConfirmation(Counter(rewards));
    network.Finish(enShowResult::FINISHED);
    EXPECT_EQ(rewards, 1) << "the new scene's flow is answered by the run's adapter";
}

TEST_F(AdFlow, AScenePlacedListenerOutlivesTheFlowsRebinding) {
    int sceneHeard = 0;
    // Listeners in the scene list are kept apart from those the flow replaces on each request.
    adapter->RewardedVideoFinished().scene.AddListener(Counter(sceneHeard));
    // Two requests are needed: the second rebinds the flow's listeners, and a scene listener lost
    // to that would have heard only the first video.
    for (int request = 0; request < 2; ++request) {
        AdsManager::ShowRewardedVideoWithoutConfirmation(nullptr);
        network.Finish(enShowResult::FINISHED);
    }
    EXPECT_EQ(sceneHeard, 2);
}

TEST_F(AdFlow, InterstitialsAndReadinessGoToTheAdapter) {
    // The network refuses one check, and each readiness query uses one up, so the same question is
    // answered first with no and then with yes.
    network.SetReadyAfter(adapter->placementPageAdsId, 1);
    EXPECT_FALSE(AdsManager::IsReadyPageBanner());
    EXPECT_TRUE(AdsManager::IsReadyPageBanner());
    EXPECT_TRUE(AdsManager::IsReadyRewardedVideo());
    AdsManager::ShowPageBanner();
    // Comparing the whole list also proves that the readiness queries showed nothing themselves.
    EXPECT_EQ(network.Asked().shown, std::vector<std::string>{"video"});
}

}  // namespace

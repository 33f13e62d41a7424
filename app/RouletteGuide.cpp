#include "app/RouletteGuide.h"

#include "app/ScreenTaps.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/core/DataContainer.h"
#include "game/meta/Roulete.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

constexpr int LOOK_FRAMES = 30;  // a user looks at a screen that has just come in before tapping
constexpr int SPIN_FRAMES = 60;  // the strip runs about a second before stop is tapped

// The ad flow's panels, or an advert, lie over the roulette while a video is asked for; their own
// guides answer.
bool AdvertUp(eng::World& world) {
    if (const auto* overlay = world.FindFirstOfType<eng::ads::AdOverlay>(); overlay && overlay->Network().Showing())
        return true;
    const game::AdsManager* ads = game::AdsManager::instance.Get();
    if (!ads) return false;
    for (const auto* panel : {&ads->panelQuestionRewardsAds, &ads->panelLoad, &ads->panelFinish, &ads->panelNoFinish,
                              &ads->panelVideoNoLoaded})
        if (*panel && (*panel)->Object().ActiveInHierarchy() && !(*panel)->IsInState("Hide")) return true;
    return false;
}

class RouletteGuide : public ScreenGuide {
public:
    explicit RouletteGuide(const Options& options) : play_(options.roulettePlay) {}

    bool Act(eng::World& world) override {
        auto* screens = world.FindFirstOfType<game::UIManager>();
        if (!screens) return false;
        if (screens != lastScreens_.Get()) {  // a new pass of the scene
            lastScreens_ = screens;
            ++pass_;
        }
        game::Roulete* roulette =
            screens->rouletePanel ? screens->rouletePanel->GetComponent<game::Roulete>() : nullptr;
        if (!roulette || !screens->rouletePanel->ActiveInHierarchy()) {
            wait_ = LOOK_FRAMES;
            videoAsked_ = false;
            return false;
        }
        if (wait_ > 0 || AdvertUp(world)) {
            if (wait_ > 0) --wait_;
            return true;
        }
        if (roulette->rewardPanel && roulette->rewardPanel->ActiveInHierarchy()) return OnReward(*roulette);
        if (roulette->rouletIsMovel) {
            if (!roulette->stopping && Shown(roulette->chooseButton)) Tap(roulette->chooseButton, SPIN_FRAMES);
            return true;
        }
        if (roulette->finishResult) return true;  // centring, then the reward panel comes
        if (Shown(roulette->startRouletButton)) {
            if (game::DataContainer::Instance()->AcceptRoulete() == 1) return Tap(roulette->startRouletButton, 1);
            if (MayWatch()) {
                videoAsked_ = true;
                return Tap(roulette->startRouletButton, LOOK_FRAMES);
            }
        }
        // Nothing (more) to spin: back to the menu.
        return Tap(roulette->menuButton, LOOK_FRAMES);
    }

private:
    // The reward panel: waits for Next, then one more spin for a video when allowed, else Play
    // or Next.
    bool OnReward(game::Roulete& roulette) {
        if (!Shown(roulette.rewardButtonNext)) return true;
        if (Shown(roulette.againButton) && MayWatch()) {
            videoAsked_ = true;
            return Tap(roulette.againButton, LOOK_FRAMES);
        }
        return Tap(play_ ? roulette.playButton : roulette.rewardButtonNext, LOOK_FRAMES);
    }
    bool MayWatch() const { return pass_ > 1 && !videoAsked_ && game::AdsManager::IsReadyRewardedVideo(); }
    static bool Shown(const eng::Ref<eng::Button>& button) {
        return button && button->Object().ActiveInHierarchy() && button->interactable;
    }
    // Taps BUTTON and gives its screen FRAMES to answer. Busy whether or not it could tap.
    bool Tap(const eng::Ref<eng::Button>& button, int frames) {
        if (button) TapMiddle(button->Object());
        wait_ = frames;
        return true;
    }

    bool play_;
    eng::Ref<game::UIManager> lastScreens_;
    int pass_ = 0;
    int wait_ = LOOK_FRAMES;
    bool videoAsked_ = false;  // once an opening: a video that did not pay leaves the spin alone
};

}  // namespace

std::unique_ptr<ScreenGuide> MakeRouletteGuide(const Options& options) {
    return std::make_unique<RouletteGuide>(options);
}

}  // namespace app

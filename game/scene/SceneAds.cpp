// The ad network adapter of the run and the ad flow with its five panels, wired to the panels the
// screens' data lays out.
#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimations.h"
#include "game/ads/AdNetworkBackground.h"
#include "game/ads/AdsManager.h"
#include "game/scene/detail/SceneParts.h"

namespace game::scene_detail {
namespace {

// The game's account with the ad network; test ads until the game ships.
constexpr const char* AD_GAME_ID = "throng-phone";
constexpr bool AD_TEST_MODE = true;
constexpr float POP_SECONDS = 0.3f;

// A panel pops in from the wide, flat shape AdsManager starts it at, to its own size, while it
// fades in; it leaves as the other windows do.
eng::AnimatorControllerPtr PanelPopController() {
    static const eng::AnimatorControllerPtr controller = [] {
        const auto ease = eng::enEase::EASE_OUT;
        eng::AnimationClip pop =
            eng::AnimationClip::Once("pop", POP_SECONDS)
                .Curve(eng::enAnimProperty::SCALE_X,
                       {{0.0f, AdsManager::PANEL_START_SCALE_X}, {POP_SECONDS, 1.0f, ease}})
                .Curve(eng::enAnimProperty::SCALE_Y,
                       {{0.0f, AdsManager::PANEL_START_SCALE_Y}, {POP_SECONDS, 1.0f, ease}})
                .Curve(eng::enAnimProperty::ALPHA, {{0.0f, 0.0f}, {POP_SECONDS * 0.6f, 1.0f, ease}});
        eng::AnimatorControllerBuildResult built = eng::AnimatorController::Builder("adPanel")
                                                       .Trigger("Show")
                                                       .Trigger("Hide")
                                                       .State("Idle", eng::AnimationClip::Once("idle", 1.0f))
                                                       .State("Show", std::move(pop))
                                                       .State("Hide", eng::panel_motion::HideClip())
                                                       .AnyTransition("Show")
                                                       .WhenTrigger("Show")
                                                       .AllowToSelf()
                                                       .AnyTransition("Hide")
                                                       .WhenTrigger("Hide")
                                                       .Build();
        assert(built && "the ad panels' controller failed to build");
        return std::move(built).Value();
    }();
    return controller;
}

// The panel of ROLE with the pop-in motion, its rest pose taken at its laid-out size (the flow
// scales it before it first shows).
eng::Animator* AdPanel(const RoleLookup& find, std::string_view role) {
    eng::SceneObject* panel = find(role);
    if (!panel) return nullptr;
    auto* animator = panel->GetComponent<eng::Animator>();
    auto* posed = panel->GetComponent<eng::AnimatedPanel>();
    assert(animator && posed && "an ad panel's data gives it the panel motion");
    animator->SetController(PanelPopController());
    posed->SetRestPose();
    return animator;
}

// A result panel's "OK" only closes it.
void CloseOnOk(eng::Animator* panel) {
    if (!panel) return;
    eng::Transform* ok = panel->GetTransform().Find("Card/OK");
    eng::Button* button = ok ? ok->Object().GetComponent<eng::Button>() : nullptr;
    if (!button) return;
    eng::Ref<eng::Animator> closing(panel);
    button->onClick.AddListener([closing] {
        if (closing) closing->SetTrigger("Hide");
    });
}

}  // namespace

void BuildAds(BuildContext& ctx, const RoleLookup& find) {
    auto* adapter = ctx.world.CreateObject("AdNetworkBackground")->AddComponent<AdNetworkBackground>();
    adapter->gameId = AD_GAME_ID;
    adapter->testMode = AD_TEST_MODE;

    auto* ads = ctx.world.CreateObject("AdsManager")->AddComponent<AdsManager>();
    ads->panelQuestionRewardsAds = AdPanel(find, "panelQuestionRewardsAds");
    ads->panelLoad = AdPanel(find, "panelLoad");
    ads->panelFinish = AdPanel(find, "panelFinish");
    ads->panelNoFinish = AdPanel(find, "panelNoFinish");
    ads->panelVideoNoLoaded = AdPanel(find, "panelVideoNoLoaded");
    ads->isShowPanelQuestion = static_cast<bool>(ads->panelQuestionRewardsAds);
    ads->isShowPanelLoad = static_cast<bool>(ads->panelLoad);
    ads->isShowPanelFinish = static_cast<bool>(ads->panelFinish);
    ads->isShowPanelNoFinish = static_cast<bool>(ads->panelNoFinish);
    ads->isShowPanelVideoNoLoaded = static_cast<bool>(ads->panelVideoNoLoaded);
    for (eng::Animator* result : {ads->panelFinish.Get(), ads->panelNoFinish.Get(), ads->panelVideoNoLoaded.Get()})
        CloseOnOk(result);
}

}  // namespace game::scene_detail

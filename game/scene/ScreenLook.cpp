/*
 * Keeps drawn objects in step with a source text or an animator's bool, once a frame in
 * OnLateFrame. The components look up what they need on their own object each time and do nothing
 * while it is absent. The two controllers hold only flags and states: whoever sets the bool
 * decides, and the components read it back from the animator.
 */
#include "game/scene/ScreenLook.h"

#include <cassert>

#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

eng::AnimatorControllerPtr Built(const eng::AnimatorControllerBuilder& b) {
    eng::AnimatorControllerBuildResult built = b.Build();
    assert(built && "the screens' controllers are fixed; a build error is a programming error");
    return std::move(built).Value();
}

}  // namespace

void TextShadow::OnLateFrame() {
    auto* own = Object().GetComponent<eng::Text>();
    const eng::Text* text = source.Get();
    if (!own || !text) return;
    const bool visible = text->Object().ActiveInHierarchy() && !text->text.empty();
    // The enabled state is set before the early return, so a copy also disappears when its source
    // is emptied or deactivated.
    if (own->Enabled() != visible) own->SetEnabled(visible);
    if (!visible) return;
    if (own->text != text->text) own->text = text->text;
    own->fontSize = text->fontSize;
    own->alignment = text->alignment;
    own->wrap = text->wrap;
    // The shadow fades with its source: an alpha of 0.8 and a source alpha of 0.5 give 0.4.
    own->SetColor(face ? text->Color() : glm::vec4(0.0f, 0.0f, 0.0f, alpha * text->Color().a));
}

void FlagVisibility::OnLateFrame() {
    auto* animator = Object().GetComponent<eng::Animator>();
    if (!animator) return;
    // With visibleWhen false the test turns round: a true flag gives 0. The starting -1 equals
    // neither result, so the first frame always sets the children.
    const int shown = animator->GetBool(flag) == visibleWhen ? 1 : 0;
    if (shown == shown_) return;
    shown_ = shown;
    eng::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->Object().SetActive(shown != 0);
}

void ShowDance::OnLateFrame() {
    auto* animator = Object().GetComponent<eng::Animator>();
    auto* drawn = Object().GetComponent<eng::SkinnedCharacter>();
    if (!animator || !drawn) return;
    const bool shown = animator->GetBool("Show");
    if (drawn->Enabled() != shown) drawn->SetEnabled(shown);
    drawn->SetClip(shown ? eng::enPersonClip::DANCE : eng::enPersonClip::IDLE);
    // Outside "Dance" the normalized time belongs to another state, so the clip's cycle is left
    // alone.
    if (shown && animator->IsInState("Dance")) drawn->SetClipCycle(animator->NormalizedTime());
}

eng::AnimatorControllerPtr StandController() {
    // Built on the first call, then shared by all callers.
    static const eng::AnimatorControllerPtr controller = [] {
        eng::AnimatorControllerBuilder b("stand");
        b.Bool("Show").State("Idle").State(
            "Dance", eng::AnimationClip::Looping("dance", eng::PersonClipPeriod(eng::enPersonClip::DANCE)));
        b.AnyTransition("Dance").WhenBool("Show", true);
        b.Transition("Dance", "Idle").WhenBool("Show", false);
        return Built(b);
    }();
    return controller;
}

eng::AnimatorControllerPtr HideFlagController() {
    static const eng::AnimatorControllerPtr controller =
        Built(eng::AnimatorControllerBuilder("hideFlag").Bool("Hide").State("Idle"));
    return controller;
}

}  // namespace game

#include "game/scene/ScreenLook.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float ENTRANCE_SECONDS = 0.25f;
constexpr float ENTRANCE_START_SCALE = 0.92f;

eng::AnimatorControllerPtr Built(const eng::AnimatorControllerBuilder& b) {
    eng::AnimatorControllerBuildResult built = b.Build();
    assert(built && "the screens' controllers are fixed; a build error is a programming error");
    return built.controller;
}

}  // namespace

void TextShadow::OnLateFrame() {
    auto* own = Object().GetComponent<eng::Text>();
    const eng::Text* text = source.Get();
    if (!own || !text) return;
    const bool visible = text->Object().ActiveInHierarchy() && !text->text.empty();
    if (own->Enabled() != visible) own->SetEnabled(visible);
    if (!visible) return;
    if (own->text != text->text) own->text = text->text;
    own->fontSize = text->fontSize;
    own->alignment = text->alignment;
    own->wrap = text->wrap;
    own->SetColor(face ? text->Color() : glm::vec4(0.0f, 0.0f, 0.0f, alpha * text->Color().a));
}

void FlagVisibility::OnLateFrame() {
    auto* animator = Object().GetComponent<eng::Animator>();
    if (!animator) return;
    const int shown = animator->GetBool(flag) == visibleWhen ? 1 : 0;
    if (shown == shown_) return;
    shown_ = shown;
    eng::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->Object().SetActive(shown != 0);
}

void PanelEntrance::OnLateFrame() {
    auto* animator = Object().GetComponent<eng::Animator>();
    auto* rect = Object().GetComponent<eng::RectTransform>();
    if (!animator || !rect) return;
    float scale = 1.0f;
    if (animator->IsInState("Show")) {
        const float t = std::clamp(animator->NormalizedTime(), 0.0f, 1.0f);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        scale = ENTRANCE_START_SCALE + (1.0f - ENTRANCE_START_SCALE) * eased;
    }
    rect->localScale = glm::vec3(scale, scale, 1.0f);
}

eng::AnimatorControllerPtr PanelController() {
    static const eng::AnimatorControllerPtr controller = [] {
        eng::AnimatorControllerBuilder b("panel");
        b.Trigger("Show").Trigger("Hide").State("Idle");
        b.State("Show", eng::AnimationClip::Once("show", ENTRANCE_SECONDS));
        b.State("Hide", eng::AnimationClip::Once("hide", ENTRANCE_SECONDS));
        b.AnyTransition("Show").WhenTrigger("Show").AllowToSelf();
        b.AnyTransition("Hide").WhenTrigger("Hide").AllowToSelf();
        return Built(b);
    }();
    return controller;
}

eng::AnimatorControllerPtr ShowFlagController() {
    static const eng::AnimatorControllerPtr controller =
        Built(eng::AnimatorControllerBuilder("showFlag").Bool("Show").State("Idle"));
    return controller;
}

eng::AnimatorControllerPtr HideFlagController() {
    static const eng::AnimatorControllerPtr controller =
        Built(eng::AnimatorControllerBuilder("hideFlag").Bool("Hide").State("Idle"));
    return controller;
}

eng::AnimatorControllerPtr TimerController() {
    static const eng::AnimatorControllerPtr controller = [] {
        eng::AnimatorControllerBuilder b("timer");
        b.Bool("Show").Trigger("ShowTimer").State("Idle");
        b.State("Enter", eng::AnimationClip::Once("enter", ENTRANCE_SECONDS));
        b.AnyTransition("Enter").WhenTrigger("ShowTimer");
        return Built(b);
    }();
    return controller;
}

}  // namespace game

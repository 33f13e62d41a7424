/*
 * Builds the row of owned skins, scales and snaps it, and hands the chosen skin to the player.
 * OnEnable empties the lists and schedules SecondsAssingsStart, which fills them in parallel, so
 * one panel index k serves icons, skin numbers, panels and positions. From then on assignShop lets
 * OnFixedStep work: it scales the panels, keeps the selected model dancing and, once the content
 * is slow and released, snaps. The selection is a panel index; SelectedSkin turns it into the skin
 * number that indexes models and presets.
 */
#include "game/meta/SnapScrolling.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/control/Extensions.h"
#include "game/core/DataContainer.h"
#include "game/core/SaveManager.h"
#include "game/crowd/Team.h"
#include "game/ui/Instruments.h"
#include "game/ui/PanSettings.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

constexpr const char* LOG_MODULE = "shop";

// Skin 3 has the key "Item3". Whether the key exists decides ownership here; its value is not
// read.
std::string OwnedKey(int32_t skin) {
    return "Item" + std::to_string(skin);
}

// Hands the "Mesh" child back through the second parameter, null if there is none. A mesh may
// still come with a null animator, so callers test the two separately.
eng::Animator* ModelAnimator(eng::Transform& rig, eng::Transform*& mesh) {
    mesh = rig.Find("Mesh");
    return mesh ? mesh->Object().GetComponent<eng::Animator>() : nullptr;
}

// glm's constructor takes w first, so this is the identity rotation and drops whatever turn the
// mesh had.
void FaceFront(eng::Transform* mesh) {
    if (mesh) mesh->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace

// Callers feed the last result back in as a, so each call closes a share of the gap that is left.
// With t = 0.2 the share is 0.12 - 0.016 = 0.104; the clamp keeps a long step from overshooting b.
float SnapScrolling::SmoothStep(float a, float b, float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    const float w = 3.0f * u * u - 2.0f * u * u * u;
    return a + (b - a) * w;
}

// The value is stored unchecked, before the event, so listeners already read the new one.
// SelectedSkin and Snap do the range checks.
void SnapScrolling::SetSelectedPanId(int32_t value) {
    selectedPanId = value;
    changePanId.Invoke();
}

// With skins 0, 3 and 7 owned, panel 1 gives skin 3 and panel 3 gives none. The check matters
// because selectedPanId outlives the lists, which are empty between opening and build.
std::optional<int32_t> SnapScrolling::SelectedSkin() const {
    if (selectedPanId < 0 || static_cast<std::size_t>(selectedPanId) >= relativeSkinNumbers.size()) return std::nullopt;
    return relativeSkinNumbers[static_cast<std::size_t>(selectedPanId)];
}

void SnapScrolling::OnEnable() {
    instPans.clear();
    pansPos.clear();
    pansScale.clear();
    // All models go on before the unowned ones go off, so a skin won since the last opening
    // becomes visible again.
    OnAllIcons();
    OffNoRelativeIcons();
    relativeIcons.clear();
    relativeSkinNumbers.clear();
    if (eng::SceneObject* old = parentContent.Get()) {
        eng::Transform& t = old->transform;
        // Backwards, so the indexes still to visit hold even if a destroyed child leaves the list
        // at once.
        for (int i = t.ChildCount() - 1; i >= 0; --i) GetWorld().Destroy(&t.GetChild(i)->Object());
    }
    // Only the latest opening builds, and only while the shop is still open: a close and a
    // reopening inside the delay would otherwise build the panels twice over.
    const uint32_t opening = ++openings_;
    Instruments::Invoke(
        [self = eng::Ref<SnapScrolling>(this), opening] {
            if (self && self->openings_ == opening && self->IsActiveAndEnabled()) self->SecondsAssingsStart();
        },
        BUILD_DELAY);
    CamerasOn();
}

void SnapScrolling::OnStart() {
    contentRect = GetComponent<eng::RectTransform>();
    instPans.clear();
    pansPos.clear();
    pansScale.clear();
    if (menuButton)
        menuButton->onClick.AddListener([self = eng::Ref<SnapScrolling>(this)] {
            if (self) self->GoToMenu();
        });
}

// CamerasOff has to follow OnAllIcons, which switches the models' parent on. Clearing assignShop
// keeps OnFixedStep idle until the next build.
void SnapScrolling::OnDisable() {
    OnAllIcons();
    assignShop = false;
    CamerasOff();
}

void SnapScrolling::OnAllIcons() {
    eng::SceneObject* models = camerasObj.Get();
    if (!models) return;
    models->SetActive(true);
    eng::Transform& rigs = models->transform;
    for (int i = 0; i < rigs.ChildCount(); ++i) rigs.GetChild(i)->Object().SetActive(true);
}

void SnapScrolling::OffNoRelativeIcons() {
    eng::SceneObject* models = camerasObj.Get();
    if (!models) return;
    eng::Transform& rigs = models->transform;
    for (int i = 0; i < rigs.ChildCount(); ++i)
        if (!SaveManager::HasKey(OwnedKey(i))) rigs.GetChild(i)->Object().SetActive(false);
}

void SnapScrolling::CamerasOn() {
    if (camerasObj) camerasObj->SetActive(true);
}

void SnapScrolling::CamerasOff() {
    if (camerasObj) camerasObj->SetActive(false);
}

// Appends without clearing, so it relies on OnEnable having emptied the lists. With no skin owned,
// assignShop stays false and the physics step does nothing.
void SnapScrolling::SecondsAssingsStart() {
    const std::vector<SkinPicture>& icons = DataContainer::Instance()->icons;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (!SaveManager::HasKey(OwnedKey(static_cast<int32_t>(i)))) continue;
        relativeIcons.push_back(icons[i]);
        relativeSkinNumbers.push_back(static_cast<int32_t>(i));
    }
    eng::RectTransform* previous = nullptr;
    for (std::size_t k = 0; k < relativeSkinNumbers.size(); ++k) {
        eng::SceneObject* pan =
            GetWorld().Instantiate(panTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetTransform());
        instPans.emplace_back(pan);
        auto* rect = pan->GetComponent<eng::RectTransform>();
        assert(rect && "a panel template makes a user-interface rectangle");
        const float templateWidth = rect->sizeDelta.x;  // the template's own, before the panel's size
        rect->sizeDelta = sizePan;
        // The first panel stays where the template puts it. With a template width of 300 and a
        // panOffset of 50 the next ones follow 250 apart, whatever sizePan is.
        if (previous) {
            rect->anchoredPosition =
                glm::vec3(previous->anchoredPosition.x + templateWidth - panOffset, rect->anchoredPosition.y, 0.0f);
        }
        // Negated because the content moves against the panel: one at x = 250 is centred when the
        // content stands at -250.
        pansPos.emplace_back(-rect->anchoredPosition.x, -rect->anchoredPosition.y);
        pansScale.emplace_back(rect->localScale.x, rect->localScale.y);
        Extensions::GetOrAddComponent<PanSettings>(pan->transform)->skinNumber = relativeSkinNumbers[k];
        if (auto* picture = pan->GetComponentInChildren<eng::RawImage>(true)) picture->texture = relativeIcons[k];
        previous = rect;
        assignShop = true;
    }
}

void SnapScrolling::Scrolling(bool _scroll) {
    isScrolling = _scroll;
    if (_scroll && scrollRect) scrollRect->inertia = true;
}

// Zero speed and a cleared drag flag pass both tests in OnFixedStep, so snapping can begin on the
// next step.
void SnapScrolling::Stop() {
    if (scrollRect) {
        scrollRect->velocity = glm::vec2(0.0f);
        scrollRect->inertia = false;
    }
    isScrolling = false;
    eng::Log::Info(LOG_MODULE, "Changed");
}

// Leader and team get the same mesh and material, so the crowd matches its leader. The size check
// covers a skin number without a preset.
void SnapScrolling::OpenButton() {
    const std::optional<int32_t> skin = SelectedSkin();
    const std::vector<DataContainer::CharacterPreset>& presets = DataContainer::Instance()->presets;
    // Tapped before this opening's panels are built, the button has nothing to equip yet.
    if (!skin || static_cast<std::size_t>(*skin) >= presets.size()) return;
    const DataContainer::CharacterPreset& preset = presets[static_cast<std::size_t>(*skin)];
    if (player) {
        player->tint = preset.material;
        player->skin = preset.mesh;
    }
    if (playerTeam) {
        playerTeam->teamMesh = preset.mesh;
        playerTeam->teamMaterial = preset.material;
    }
    UIManager::Instance()->ShowMenu();
}

void SnapScrolling::GoToMenu() {
    UIManager::Instance()->ShowMenu();
}

void SnapScrolling::OnFixedStep() {
    if (!assignShop) return;
    if (eng::Input::GetKeyDown(eng::enKey::G)) {
        const std::optional<int32_t> skin = SelectedSkin();
        eng::Log::Info(LOG_MODULE, skin ? std::to_string(*skin) : std::string("no panel selected"));
    }
    const float dt = eng::Time::FixedDeltaTime();
    if (!instPans.empty() && scrollRect) scrollRect->inertia = false;
    ScalePanels(dt);
    DanceSelected();
    // Scaling and dancing have already run, so they go on during a drag. The absolute value treats
    // both directions alike: at -900 the content coasts, at -800 it snaps.
    const float speed = scrollRect ? std::abs(scrollRect->velocity.x) : 0.0f;
    if (speed != 0.0f) eng::Log::Info(LOG_MODULE, std::to_string(speed));
    if (speed > SNAP_SPEED_LIMIT || isScrolling) return;
    Snap(dt);
}

void SnapScrolling::ScalePanels(float dt) {
    eng::RectTransform* content = contentRect.Get();
    if (!content) return;
    for (std::size_t k = 0; k < instPans.size() && k < pansPos.size(); ++k) {
        eng::SceneObject* pan = instPans[k].Get();
        auto* rect = pan ? pan->GetComponent<eng::RectTransform>() : nullptr;
        if (!rect) continue;
        // With scaleOffset 2 and panOffset 50, a distance of 80 gives 100 / 80 = 1.25, plus the
        // lift 1.35. From 100 outwards the lower clamp holds the target at 1.1.
        const float d = std::abs(content->anchoredPosition.x - pansPos[k].x);
        // Nearer than scaleOffset·panOffset a panel grows; at the centre d is 0 and the quotient infinite.
        const float target = std::clamp(scaleOffset * panOffset / d, 1.0f, NEAR_SCALE_LIMIT) + SCALE_LIFT;
        const glm::vec2 scale(SmoothStep(rect->localScale.x, target, SCALE_SMOOTHING * dt),
                              SmoothStep(rect->localScale.y, target, SCALE_SMOOTHING * dt));
        pansScale[k] = scale;
        // A flat panel keeps its depth scale at 1: a zero would make its frame singular for taps.
        rect->localScale = glm::vec3(scale, 1.0f);
    }
}

// The "Show" flag also marks which model is current, so the switch below runs once per change
// rather than on each step.
void SnapScrolling::DanceSelected() {
    const std::optional<int32_t> skin = SelectedSkin();
    eng::SceneObject* models = camerasObj.Get();
    if (!skin || !models || *skin >= models->transform.ChildCount()) return;
    eng::Transform& rigs = models->transform;
    eng::Transform& chosen = *rigs.GetChild(*skin);
    eng::Transform* mesh = nullptr;
    eng::Animator* model = ModelAnimator(chosen, mesh);
    if (!model) return;
    if (model->GetBool("Show")) {
        // Saved on each step while the model dances, because the switch to another one needs the
        // last phase reached.
        normalizedAnimationTime = model->NormalizedTime();
        return;
    }
    eng::Log::Info(LOG_MODULE, "Change");
    // Clears every model, the chosen one included, so that just one has "Show" set afterwards.
    for (int i = 0; i < rigs.ChildCount(); ++i) {
        eng::Transform* other = nullptr;
        eng::Animator* otherModel = ModelAnimator(*rigs.GetChild(i), other);
        FaceFront(other);
        if (otherModel) otherModel->SetBool("Show", false);
    }
    FaceFront(mesh);
    model->SetBool("Show", true);
    if (!chosen.Object().ActiveInHierarchy()) chosen.Object().SetActive(true);
    // The new model takes the dance up where the previous one had reached.
    model->Play("Dance", normalizedAnimationTime);
}

// At a step of 0.02 s, t is 0.3 and the share 0.216: from 0 towards -250 the content moves to -54,
// then to about -96. The check against pansPos covers a kept selection beyond the panels now
// built.
void SnapScrolling::Snap(float dt) {
    eng::RectTransform* content = contentRect.Get();
    if (!content || selectedPanId < 0 || static_cast<std::size_t>(selectedPanId) >= pansPos.size()) return;
    const float x = SmoothStep(content->anchoredPosition.x, pansPos[static_cast<std::size_t>(selectedPanId)].x,
                               SNAP_SMOOTHING * dt);
    contentVector2 = glm::vec2(x, content->anchoredPosition.y);
    content->anchoredPosition.x = contentVector2.x;
    content->anchoredPosition.y = contentVector2.y;
}

}  // namespace game

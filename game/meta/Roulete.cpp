/*
 * Runs a prize wheel laid out as a strip of skin pictures that rolls to the left. Opening it fills
 * the slots, and a free spin or a video starts the roll. The fixed step then moves the strip until
 * the player's choice has slowed it to a stop, reads the prize under the screen centre, slides
 * that slot to the middle and brings up the reward panel after a delay. The flags rouletIsMovel,
 * stopping and finishResult mark the phase, while AcceptRoulete in DataContainer holds whether the
 * next spin is free.
 */
#include "game/meta/Roulete.h"

#include <cassert>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/platform/Random.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "game/ads/AdsManager.h"
#include "game/core/DataContainer.h"
#include "game/core/SaveManager.h"
#include "game/crowd/Team.h"
#include "game/ui/Instruments.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/PanSettings.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

std::string ItemKey(int32_t skin) {
    return "Item" + std::to_string(skin);
}

void SetOn(const eng::Ref<eng::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void SetOn(const eng::Ref<eng::Button>& button, bool on) {
    if (button) button->Object().SetActive(on);
}

void SetInteractable(const eng::Ref<eng::Button>& button, bool on) {
    if (button) button->interactable = on;
}

// Adds to the listeners already there, so it suits the one-time setup in OnCreate; ButtonsCheck,
// which runs repeatedly, clears its button first.
void Bind(const eng::Ref<eng::Button>& button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

// The "Show" flag of the model that rig RIG holds.
void SetModelShown(eng::Transform& rig, bool shown) {
    eng::Transform* mesh = rig.Find("Mesh");
    if (!mesh) return;
    if (auto* animator = mesh->Object().GetComponent<eng::Animator>()) animator->SetBool("Show", shown);
}

}  // namespace

void Roulete::OnCreate() {
    // A handler set beforehand is kept; the ads call only fills an empty one.
    if (!showRewardedVideo) showRewardedVideo = &AdsManager::ShowRewardedVideoWithoutConfirmation;
    Bind(againButton, [this] { AskVideo(&Roulete::AgainButton); });
    ButtonsCheck();
    Bind(rewardButtonNext, [this] { FinishRouleteButton(); });
    Bind(menuButton, [this] { GotoMenu(); });
    Bind(chooseButton, [this] { ChooseButton(); });
    Bind(playButton, [this] { PlayButton(); });
}

// Opening: every model of the display is on and hidden until the prize is known.
void Roulete::OnEnable() {
    SetOn(camerasObject, true);
    SetOn(chooseButton, false);
    if (camerasObject) {
        eng::Transform& rigs = camerasObject->transform;
        for (int i = 0; i < rigs.ChildCount(); ++i) rigs.GetChild(i)->Object().SetActive(true);
    }
    HideModels();
    ButtonsCheck();
    SetItems();
    ShowStartOrAllOwned();
}

// Closing: the display keeps only the equipped skin's model, as the menu shows it.
void Roulete::OnDisable() {
    // A scene going away closes nothing: the managers asked below may be gone already.
    if (!camerasObject || Object().IsBeingDestroyed()) return;
    camerasObject->SetActive(true);
    const int32_t equipped = DataContainer::Instance()->SkinIndex();
    eng::Transform& rigs = camerasObject->transform;
    for (int i = 0; i < rigs.ChildCount(); ++i) {
        // Child i of the display has to be the rig of skin i; ShowRewardPanel relies on the same
        // order.
        eng::Transform& rig = *rigs.GetChild(i);
        if (i == equipped)
            SetModelShown(rig, true);
        else
            rig.Object().SetActive(false);
    }
}

// The order matters: Moving may finish the roll and raise finishResult, so centring can begin in
// the same step, and WrapFront comes last to judge the positions just moved.
void Roulete::OnFixedStep() {
    if (rouletIsMovel) Moving();
    if (finishResult) CheckTrnsform();
    WrapFront();
}

void Roulete::ButtonsCheck() {
    if (startRouletButton) {
        eng::UiEvent<>& click = startRouletButton->onClick;
        // Called at each opening and after the allowance changes, so the old action has to go
        // first, or one tap would both spin and ask for a video.
        click.RemoveAllListeners();
        const bool free = DataContainer::Instance()->AcceptRoulete() == 1;
        if (startButtonText) startButtonText->text = LocalizationBase::TranslateOrEmpty(free ? "Select" : "Open");
        if (free)
            click.AddListener([this] { RouletButton(); });
        else
            click.AddListener([this] { AskVideo(&Roulete::AdsButton); });
    }
    SetOn(adsImg, false);
}

void Roulete::AskVideo(void (Roulete::*afterVideo)()) {
    // The callback may come after this object is gone; the reference is then empty and nothing
    // runs.
    const eng::Ref<Roulete> self(this);
    showRewardedVideo([self, afterVideo] {
        if (self) (self.Get()->*afterVideo)();
    });
}

void Roulete::SetItems() {
    // Collects the skins not yet owned together with their catalogue index, because positions in
    // this list differ from it. With four icons and Item0 and Item2 stored, the list holds skins 1
    // and 3, so its entry 1 is skin 3.
    relativeTexture.clear();
    const std::vector<SkinPicture>& icons = DataContainer::Instance()->icons;
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (!SaveManager::HasKey(ItemKey(static_cast<int32_t>(i))))
            relativeTexture.push_back({icons[i], static_cast<int32_t>(i)});
    // With every skin owned nothing can be won: the strip shows the whole catalogue in turn and
    // the start button gives way to a notice (ShowStartOrAllOwned).
    const bool allOwned = relativeTexture.empty();
    // Slots are drawn independently, so one skin can fill several. With all owned they cycle
    // instead: with three icons, slot 4 shows skin 1.
    for (std::size_t k = 0; k < items.size(); ++k) {
        eng::RectTransform* slot = items[k].Get();
        if (!slot || icons.empty()) continue;
        const ItemsMain item = allOwned ? ItemsMain{icons[k % icons.size()], static_cast<int32_t>(k % icons.size())}
                                        : relativeTexture[static_cast<std::size_t>(
                                              eng::Random::Range(0, static_cast<int>(relativeTexture.size())))];
        if (auto* picture = slot->Object().GetComponent<eng::RawImage>()) picture->texture = item.texture;
        // Has to match the picture set above, since Result awards the number in this tag.
        if (auto* tag = slot->Object().GetComponent<PanSettings>()) tag->skinNumber = item.numberSkin;
    }
}

void Roulete::ShowStartOrAllOwned() {
    // Reads the list left by SetItems, which must therefore run first. It only ever hides the
    // start button; showing it is up to the callers.
    const bool allOwned = relativeTexture.empty();
    SetOn(allOwnedNotice, allOwned);
    if (allOwned) SetOn(startRouletButton, false);
}

bool Roulete::AnySkinLeft() const {
    // Asks the saved keys again instead of relativeTexture, which was filled before the latest
    // win.
    const std::size_t count = DataContainer::Instance()->icons.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!SaveManager::HasKey(ItemKey(static_cast<int32_t>(i)))) return true;
    return false;
}

void Roulete::HideModels() {
    if (!camerasObject) return;
    eng::Transform& rigs = camerasObject->transform;
    for (int i = 0; i < rigs.ChildCount(); ++i) SetModelShown(*rigs.GetChild(i), false);
}

void Roulete::RouletButton() {
    SetInteractable(startRouletButton, false);
    SetOn(startRouletButton, false);
    StartRoulete();
}

void Roulete::StartRoulete() {
    SetOn(startRouletButton, false);
    DataContainer::Instance()->SetAcceptRoulete(0);  // the free spin is used up
    rouletIsMovel = true;
    tempSpeed = moveSpeed;
    SetOn(chooseButton, true);
    // Locked for the spin; Result without a prize, FinishRouleteButton and AgainButton unlock it.
    SetInteractable(menuButton, false);
    SetOn(rewardButtonNext, false);
}

void Roulete::AdsButton() {
    // Turns the video into a free spin, which RouletButton spends at once through StartRoulete.
    DataContainer::Instance()->SetAcceptRoulete(1);
    ButtonsCheck();
    RouletButton();
}

void Roulete::ChooseButton() {
    // Only raises the flag; the strip rolls on while Moving takes its speed down.
    stopping = true;
    SetOn(chooseButton, false);
}

void Roulete::Moving() {
    const float dt = eng::Time::DeltaTime();
    // At a dt of 0.02 the factor is 8.1, so a tempSpeed of 100 shifts the strip 16.2 units left in
    // one step.
    MoveStrip(-(8.0f + 5.0f * dt) * tempSpeed * dt);
    // Until the player chooses, the speed stays constant. Afterwards the roll-out lasts about
    // moveSpeed / SLOWDOWN seconds.
    if (tempSpeed > 0.0f && stopping) tempSpeed -= SLOWDOWN * dt;
    if (tempSpeed <= 0.0f) {
        rouletIsMovel = false;
        stopping = false;
        tempSpeed = moveSpeed;
        Result();
    }
}

void Roulete::MoveStrip(float dx) {
    for (const eng::Ref<eng::RectTransform>& slot : items)
        if (slot) slot->anchoredPosition.x += dx;
}

float Roulete::ViewportX(const eng::RectTransform& slot) const {
    const float width = eng::UiService::Of(GetWorld()).ScreenSize().x;
    // 0 is the left screen edge and 1 the right: x = 960 on a width of 1920 gives 0.5.
    return slot.Position().x / width;
}

// One slot at most a step: the front slot, once more than a screen's width off the left edge,
// goes behind the last one.
void Roulete::WrapFront() {
    // A lone slot would be its own last one and be pushed along by xOffset, hence the minimum of
    // two. The items must stay ordered from left to right for front and back to be the outer
    // slots.
    if (items.size() < 2 || !items.front() || !items.back()) return;
    eng::RectTransform& front = *items.front();
    if (ViewportX(front) >= WRAP_VIEWPORT_X) return;
    // Done before the reordering, while back() still means the other end of the strip.
    front.anchoredPosition.x = items.back()->anchoredPosition.x + xOffset;
    eng::Ref<eng::RectTransform> moved = items.front();
    items.erase(items.begin());
    items.push_back(moved);
}

void Roulete::Result() {
    eng::UiService& ui = eng::UiService::Of(GetWorld());
    eng::RaycastGraphics(ui.Canvases(), ui.ScreenSize() * 0.5f, hits_);
    // Only the first hit counts: if its object has no PanSettings, the spin is treated as a miss.
    const PanSettings* prize = hits_.empty() ? nullptr : hits_.front().graphic->Object().GetComponent<PanSettings>();
    if (!prize) {
        // Nothing under the centre wins nothing, and the player keeps the spin: the start button
        // comes back, free, with the menu button.
        DataContainer::Instance()->SetAcceptRoulete(1);
        ButtonsCheck();
        SetOn(startRouletButton, true);
        SetInteractable(startRouletButton, true);
        SetInteractable(menuButton, true);
        return;
    }
    const std::vector<SkinPicture>& icons = DataContainer::Instance()->icons;
    skinNumber = prize->skinNumber;
    tempNumber = prize->skinNumber;
    // The tags written by SetItems are catalogue indices, which keeps the icon lookup below in
    // range; the assert itself drops out when NDEBUG is defined.
    assert(skinNumber >= 0 && static_cast<std::size_t>(skinNumber) < icons.size() && "slots carry catalogue skins");
    if (rewardRaw) rewardRaw->texture = icons[static_cast<std::size_t>(skinNumber)];
    SaveManager::SetKey(ItemKey(skinNumber), int32_t{1});  // owned from now on, whatever comes next
    tempAnchord = prize->Object().GetComponent<eng::RectTransform>();
    finishResult = true;
    // Must follow the SetKey above, so that the skin just won already counts as owned.
    if (!AnySkinLeft()) UIManager::Instance()->HideRouleteButton();
}

// The whole strip moves together towards the middle, so its slots keep their spacing.
void Roulete::CheckTrnsform() {
    tempSpeed = moveSpeed;
    // If the winning slot is gone, centring ends and no reward panel follows, though the skin is
    // already stored.
    if (!tempAnchord) {
        finishResult = false;
        return;
    }
    const float dt = eng::Time::DeltaTime();
    const float v = ViewportX(*tempAnchord);
    // Left of the band the strip moves right, right of it left. The band has to be wider than one
    // step, or the slot could hop from side to side without landing in it, so a higher moveSpeed
    // needs care.
    if (v < CENTRED_LOW) {
        MoveStrip((1.0f + dt) * tempSpeed * dt);
    } else if (v > CENTRED_HIGH) {
        MoveStrip(-(1.0f - dt) * tempSpeed * dt);
    } else {
        // Lowered before the delayed call is queued, otherwise each further step would queue
        // another reward.
        finishResult = false;
        const eng::Ref<Roulete> self(this);
        Instruments::Invoke(
            [self] {
                if (self) self->ShowRewardPanel();
            },
            REWARD_DELAY);
    }
}

void Roulete::ShowRewardPanel() {
    SetOn(parentPanel, false);
    SetOn(rewardPanel, true);
    if (auto* entry = rewardPanel ? rewardPanel->GetComponent<eng::Animator>() : nullptr) entry->SetTrigger("Show");
    // A skin number beyond the display's rigs shows no model, and the panel still opens.
    if (camerasObject && tempNumber >= 0 && tempNumber < camerasObject->transform.ChildCount())
        SetModelShown(*camerasObject->transform.GetChild(tempNumber), true);
    // No video for a spin that could win nothing.
    SetOn(againButton, AnySkinLeft());
    // A Next still waiting when the player has gone on to another spin stays away: that reward's
    // own Next comes in its own time.
    const eng::Ref<Roulete> self(this);
    Instruments::Invoke(
        [self] {
            if (self && self->rewardPanel && self->rewardPanel->ActiveSelf()) SetOn(self->rewardButtonNext, true);
        },
        NEXT_DELAY);
}

// Puts panels and buttons back as they were before the spin, then leaves for the menu. The Next
// button stays on until StartRoulete or AgainButton hides it.
void Roulete::FinishRouleteButton() {
    SetOn(parentPanel, true);
    DataContainer::Instance()->SetAcceptRoulete(0);
    SetOn(rewardPanel, false);
    SetInteractable(menuButton, true);
    SetOn(startRouletButton, true);
    SetInteractable(startRouletButton, true);
    UIManager::Instance()->ShowMenu();
}

void Roulete::AgainButton() {
    // Set before ButtonsCheck, which picks the start button's action from this value.
    // ShowStartOrAllOwned comes last because it may have to hide the start button switched on
    // here.
    DataContainer::Instance()->SetAcceptRoulete(1);
    SetItems();
    SetInteractable(menuButton, true);
    SetOn(startRouletButton, true);
    SetInteractable(startRouletButton, true);
    ButtonsCheck();
    SetOn(parentPanel, true);
    SetOn(rewardPanel, false);
    SetOn(rewardButtonNext, false);
    HideModels();  // the next reward shows its own model alone
    ShowStartOrAllOwned();
}

void Roulete::PlayButton() {
    SetOn(camerasObject, false);
    DataContainer* profile = DataContainer::Instance();
    // Equips the skin that Result left in skinNumber.
    profile->SetSkinIndex(skinNumber);
    // The presets are a separate list from the icons, so the index is checked again; without a
    // preset the player and team keep their look.
    if (skinNumber >= 0 && static_cast<std::size_t>(skinNumber) < profile->presets.size()) {
        const DataContainer::CharacterPreset& skin = profile->presets[static_cast<std::size_t>(skinNumber)];
        if (player) {
            player->skin = skin.mesh;
            player->tint = skin.material;
        }
        if (playerTeam) {
            playerTeam->teamMesh = skin.mesh;
            playerTeam->teamMaterial = skin.material;
        }
    }
    // A startMatch handler takes over completely: the game panel and SetNPCSkin below are then
    // left to it.
    if (startMatch) {
        startMatch();
        return;
    }
    UIManager::Instance()->ShowGamePanel();
    profile->SetNPCSkin();
}

// Leaves AcceptRoulete alone, unlike FinishRouleteButton, so an unused free spin is kept.
void Roulete::GotoMenu() {
    SetOn(parentPanel, true);
    SetOn(rewardPanel, false);
    UIManager::Instance()->ShowMenu();
}

}  // namespace game

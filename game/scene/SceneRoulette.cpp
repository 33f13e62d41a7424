// The roulette's wiring: its component on the roulette panel, pointed at the parts the screens'
// data made (the strip's slots, the buttons, the reward panel), and the reward panel's picture of
// the menu's character stand, where the prize's model dances.
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/meta/RewardPanel.h"
#include "game/meta/Roulete.h"
#include "game/scene/detail/SceneParts.h"
#include "game/ui/PanSettings.h"
#include "game/ui/UIManager.h"

namespace game::scene_detail {
namespace {

// Canvas units the strip runs per fixed step at full speed are about 8 × this × the step: some
// three screens a second, slowing down over this / 276 ≈ 1.4 s once stopped.
constexpr float ROULETTE_SPEED = 400.0f;

template <class T>
T* PartOf(const RoleLookup& find, std::string_view role) {
    eng::SceneObject* o = find(role);
    return o ? o->GetComponent<T>() : nullptr;
}

// Nothing below ROOT takes the centre's ray cast from the slots (the pointer over them, the
// slots' edges).
void LetRaysThrough(eng::SceneObject& root) {
    for (eng::Graphic* g : root.GetComponents<eng::Graphic>()) g->raycastTarget = false;
    for (int i = 0; i < root.transform.ChildCount(); ++i) LetRaysThrough(root.transform.GetChild(i)->Object());
}

// The slots, left to right: each a picture that takes the centre's ray cast and carries its skin.
std::vector<eng::Ref<eng::RectTransform>> Slots(eng::SceneObject& holder) {
    std::vector<eng::Ref<eng::RectTransform>> slots;
    for (int i = 0; i < holder.transform.ChildCount(); ++i) {
        eng::SceneObject& slot = holder.transform.GetChild(i)->Object();
        LetRaysThrough(slot);
        if (auto* picture = slot.GetComponent<eng::RawImage>()) picture->raycastTarget = true;
        slot.AddComponent<PanSettings>();
        slots.emplace_back(slot.GetComponent<eng::RectTransform>());
    }
    return slots;
}

}  // namespace

void BuildRoulette(const RoleLookup& find, UIManager& ui) {
    eng::SceneObject* screen = find("rouletePanel");
    eng::SceneObject* holder = find("rouleteItems");
    if (!screen || !holder) return;
    auto* roulette = screen->AddComponent<Roulete>();
    const GameManager* match = GameManager::Instance();
    roulette->moveSpeed = ROULETTE_SPEED;
    roulette->tempSpeed = ROULETTE_SPEED;
    roulette->items = Slots(*holder);
    if (roulette->items.size() >= 2)
        roulette->xOffset = roulette->items[1]->anchoredPosition.x - roulette->items[0]->anchoredPosition.x;
    roulette->player = match->playerMesh;
    roulette->playerTeam = match->playerTeam;
    roulette->startRouletButton = PartOf<eng::Button>(find, "rouleteStart");
    roulette->adsImg = find("rouleteAdsImg");
    roulette->startButtonText = PartOf<eng::Text>(find, "rouleteStartText");
    roulette->playButton = PartOf<eng::Button>(find, "rouletePlay");
    roulette->againButton = PartOf<eng::Button>(find, "rouleteAgain");
    roulette->camerasObject = ui.camerasObject;
    roulette->rewardPanel = find("rouleteReward");
    roulette->rewardRaw = PartOf<eng::RawImage>(find, "rouleteRewardIcon");
    roulette->rewardButtonNext = PartOf<eng::Button>(find, "rouleteNext");
    roulette->chooseButton = PartOf<eng::Button>(find, "rouleteStop");
    roulette->menuButton = PartOf<eng::Button>(find, "rouleteBack");
    roulette->arrow = PartOf<eng::RectTransform>(find, "rouleteArrow");
    if (eng::SceneObject* pointer = find("rouleteArrow")) {
        LetRaysThrough(*pointer);
        // The arrow shape points up; this one points down at the strip.
        if (eng::Transform* tip = pointer->transform.Find("Arrow"))
            if (auto* rect = tip->Object().GetComponent<eng::RectTransform>()) rect->localEulerAngles.z = 180.0f;
    }
    roulette->panel = screen->GetComponent<eng::RectTransform>();
    roulette->parentPanel = find("rouleteStrip");
    roulette->allOwnedNotice = find("rouleteAllOwned");
    // Play wears the prize, then starts the match as the menu's classic button does.
    roulette->startMatch = [start = eng::Ref<eng::Button>(PartOf<eng::Button>(find, "startButton"))] {
        if (start) start->onClick.Invoke();
    };

    if (auto* model = PartOf<eng::RawImage>(find, "rouleteRewardModel"))
        if (const auto* stand = PartOf<eng::RawImage>(find, "characterView")) {
            model->texture = stand->texture;
            model->rowsFromBottom = stand->rowsFromBottom;
        }
    if (eng::SceneObject* reward = find("rouleteReward")) {
        auto* parts = reward->AddComponent<RewardPanel>();
        parts->rouletePanel = screen;
        parts->roulete = roulette;
        parts->nextButton = roulette->rewardButtonNext;
        parts->playButton = roulette->playButton;
        parts->againSpinButton = roulette->againButton;
    }
}

}  // namespace game::scene_detail

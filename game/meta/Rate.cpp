#include "game/meta/Rate.h"

#include <cassert>

#include "engine/platform/AddressOpener.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// "IsView" goes to the platform store directly, under the key store's prefix: it is written even
// while saving is barred, so a barred build still offers the prompt only once.
std::string IsViewKey() {
    return SaveManager::GetKeyProject() + "IsView";
}

}  // namespace

void Rate::OnStart() {
    // A prompt switched off by the scene never opens; the player goes on with the win screen
    // instead of a screen with nothing on it.
    if (!isRate) {
        BackToWin();
        return;
    }
    eng::PreferenceStore& store = eng::PlatformPreferences();
    if (store.GetInt(IsViewKey(), 0) != 0) {
        BackToWin();
        return;
    }
    // Stored before the player answers: quitting the game on the prompt still counts as seen.
    static_cast<void>(store.SetInt(IsViewKey(), 1));

    eng::Transform& prompt = GetTransform();
    assert(prompt.ChildCount() > 0 && prompt.GetChild(0)->ChildCount() > 1 &&
           "the screens' loader checks the rate panel's layout");
    eng::Transform* row = prompt.GetChild(0)->GetChild(1);
    panelStars = &row->Object();
    for (int i = 0; i < row->ChildCount(); ++i)
        stars.emplace_back(row->GetChild(i)->Object().GetComponent<eng::Button>());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        stars[i]->onClick.RemoveAllListeners();
        stars[i]->onClick.AddListener([this, i] { RateButtonAssign(static_cast<int32_t>(i)); });
    }
    if (laterButton) laterButton->onClick.AddListener([this] { Later(); });
}

void Rate::RateButtonAssign(int32_t _index) {
    starCount = _index + 1;
    ResetStars();
    for (int32_t i = 0; i <= _index && i < static_cast<int32_t>(stars.size()); ++i)
        if (eng::Button* star = stars[static_cast<std::size_t>(i)].Get())
            if (auto* image = star->Object().GetComponent<eng::Image>()) image->SetColor(LIT_COLOR);
    ButtonRate();
}

void Rate::ResetStars() {
    for (const eng::Ref<eng::Button>& star : stars)
        if (star)
            if (auto* image = star->Object().GetComponent<eng::Image>()) image->SetColor(offColor);
}

// The tap on a star is the answer: no confirm step, and nothing is sent for a low rating.
void Rate::ButtonRate() {
    if (starCount >= STARS_FOR_STORE) {
        // A refused or failed opening is logged by the opener; the prompt closes either way.
        const eng::Status opened = eng::AddressOpener::Open(GameURL);
        static_cast<void>(opened);
    }
    BackToWin();
}

// Later keeps two wins counted, so the next win offers the prompt again (and, "IsView" being
// stored, that opening closes itself at once).
void Rate::Later() {
    GameManager::Instance()->SetCountWinGames(2);
    BackToWin();
}

void Rate::BackToWin() {
    UIManager::Instance()->ShowWin();
    Object().SetActive(false);
}

}  // namespace game

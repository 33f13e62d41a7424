#include "game/meta/PrivacyPolicyOnStart.h"

#include "engine/platform/AddressOpener.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/ui/UIManager.h"

namespace game {

void PrivacyPolicyOnStart::OnCreate() {
    if (SaveManager::GetKey("PrivacyPolicyOnStart", int32_t{0}) != 0) {
        OpenMenu();
        // Only a tutorial not yet passed starts. Stopping a passed one again at the match
        // manager's start would hide it but leave its steps listening to the menu's buttons, and
        // its last step would later put the game back into the menu state, in a match too.
        GameManager* match = GameManager::Instance();
        if (match->TutorialIsPassed() <= 0) match->StartTutorial();
    }
    if (buttonPrivacyPolicy) buttonPrivacyPolicy->onClick.AddListener([this] { ButtonPrivacyPolicy(); });
    if (buttonAccept) buttonAccept->onClick.AddListener([this] { ButtonAccept(); });
}

// The page opens beside the game; the prompt stays until it is accepted.
void PrivacyPolicyOnStart::ButtonPrivacyPolicy() {
    // A refused or failed opening is logged by the opener; the tap then opens nothing.
    const eng::Status opened = eng::AddressOpener::Open(linkPrivacyPolicy);
    static_cast<void>(opened);
}

void PrivacyPolicyOnStart::ButtonAccept() {
    SaveManager::SetKey("PrivacyPolicyOnStart", int32_t{1});
    OpenMenu();
    GameManager* match = GameManager::Instance();
    // On a first start the tutorial comes before any daily grant.
    if (match->TutorialIsPassed() >= 1) match->SetData();
    match->StartTutorial();
}

void PrivacyPolicyOnStart::OpenMenu() {
    UIManager::Instance()->ShowMenu();
    Object().SetActive(false);
}

}  // namespace game

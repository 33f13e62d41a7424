/*
 * Gives buttons a scene reload, in one case only after the stored preferences have been deleted,
 * and offers a delayed hide for an animated notice. The two button components look for the Button
 * on their own object at start and do nothing without one.
 */
#include "game/ui/UtilitieRestart.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/ui/Instruments.h"

namespace game {

void UtilitieRestart::OnStart() {
    buttonRestart_ = Object().GetComponent<eng::Button>();
    if (!buttonRestart_) return;
    buttonRestart_->onClick.AddListener([this] { GetWorld().ReloadScene(); });
}

void ButtonReset::OnStart() {
    auto* button = Object().GetComponent<eng::Button>();
    if (!button) return;
    button->onClick.AddListener([this] {
        // A reset the store refused is not shown as done: the scene stays, the log says why.
        if (eng::Status emptied = eng::PlatformPreferences().DeleteAll(); !emptied) {
            eng::Log::Error("ui", "the progress was not reset: " + emptied.ErrorMessage());
            return;
        }
        GetWorld().ReloadScene();
    });
}

void HideInformationComponent::Hide() {
    // The delayed call keeps a ref to the animator and not this component, and tests it again half
    // a second later.
    eng::Ref<eng::Animator> animator(Object().GetComponent<eng::Animator>());
    Instruments::Invoke(
        [animator] {
            if (animator) animator->SetBool("Show", false);
        },
        0.5f);
}

}  // namespace game

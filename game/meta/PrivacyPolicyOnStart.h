#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
}

namespace game {

// The privacy prompt on the privacy panel: on the very first start it covers the city until the
// player accepts the privacy policy, which is what lets the menu, the tutorial and the daily
// roulette begin. Once accepted ("PrivacyPolicyOnStart" stored), it hides itself as the scene is
// made and opens the menu in its place. The policy page can be read from it first.
class PrivacyPolicyOnStart : public eng::Component {
public:
    std::string linkPrivacyPolicy;  // the policy page
    eng::Ref<eng::Button> buttonPrivacyPolicy;
    eng::Ref<eng::Button> buttonAccept;

    // Runs as the scene is made, before the match manager starts.
    void OnCreate() override;

private:
    void ButtonPrivacyPolicy();
    void ButtonAccept();
    // The menu in the prompt's place.
    void OpenMenu();
};

}  // namespace game

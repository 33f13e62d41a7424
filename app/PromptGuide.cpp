#include "app/PromptGuide.h"

#include "app/ScreenTaps.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/meta/PrivacyPolicyOnStart.h"
#include "game/meta/Rate.h"

namespace app {
namespace {

class PromptGuide : public ScreenGuide {
public:
    bool Act(eng::World& world) override {
        if (auto* privacy = world.FindFirstOfType<game::PrivacyPolicyOnStart>(); Shown(privacy))
            return Answer(privacy->buttonAccept);
        if (auto* rate = world.FindFirstOfType<game::Rate>(); Shown(rate)) return Answer(rate->laterButton);
        return false;
    }

private:
    static bool Shown(const eng::Component* prompt) { return prompt && prompt->Object().ActiveInHierarchy(); }

    // The tap is handled in the next frame, after the prompt's start has bound its buttons; the
    // prompt then closes, so the next call finds nothing to do.
    static bool Answer(const eng::Ref<eng::Button>& button) {
        if (!button) return false;  // a prompt without its button cannot be answered
        TapMiddle(button->Object());
        return true;
    }
};

}  // namespace

std::unique_ptr<ScreenGuide> MakePromptGuide() {
    return std::make_unique<PromptGuide>();
}

}  // namespace app

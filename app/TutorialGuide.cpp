// Autoplay's way through the first-start tutorial, as a reader of the screen goes: it lets each
// step's line be read for a moment, then taps where the hand points (or the speech panel when the
// hand is away), and when the step asks for a name it taps the name field and types the name over
// itself. It is busy for as long as the game is in the tutorial.
#include "app/TutorialGuide.h"

#include "app/ScreenTaps.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "game/core/GameStatManager.h"
#include "game/ui/Menu.h"
#include "game/ui/Tutorial.h"

namespace app {
namespace {

constexpr int READING_FRAMES = 40;  // a line is read for two thirds of a second before the tap

class TutorialGuide : public ScreenGuide {
public:
    bool Act(eng::World& world) override {
        if (game::GameStatManager::Instance()->curGameState != game::enGameState::TUTORIAL) return false;
        const game::Tutorial* tutorial = world.FindFirstOfType<game::Tutorial>();
        if (!tutorial) return false;
        if (!tutorial->AwaitsTap() && !tutorial->AwaitsNameEdit()) {
            waited_ = 0;  // the step is still coming up
            return true;
        }
        if (++waited_ < READING_FRAMES) return true;
        if (tutorial->AwaitsNameEdit()) {
            TypeName();
            return true;
        }
        waited_ = 0;
        const eng::SceneObject* hand = tutorial->hand.Get();
        if (hand && hand->ActiveInHierarchy())
            TapMiddle(*hand);  // the hand's rectangle is its fingertip
        else if (tutorial->dialoguePanel)
            TapMiddle(*tutorial->dialoguePanel);
        return true;
    }

private:
    // A tap focuses the field; once it has the focus, the name is typed over itself and the edit ends.
    void TypeName() {
        eng::InputField* field = game::Menu::Instance()->inputField.Get();
        if (!field) return;
        if (!field->IsFocused()) {
            TapMiddle(field->Object());
            return;
        }
        eng::Input::PushEditKey(eng::enEditKey::SELECT_ALL);
        eng::Input::PushText(field->GetText());
        eng::Input::PushEditKey(eng::enEditKey::ENTER);
        waited_ = 0;
    }

    int waited_ = 0;
};

}  // namespace

std::unique_ptr<ScreenGuide> MakeTutorialGuide() {
    return std::make_unique<TutorialGuide>();
}

}  // namespace app

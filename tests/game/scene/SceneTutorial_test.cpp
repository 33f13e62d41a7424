/*
 * Plays the tutorial through in a headless scene and checks what it leaves behind. Each test gets
 * its own store and world; the test steps the world, records the line and the hand's target
 * whenever the tutorial waits for the player, and then gives the input it waits for. The recorded
 * lists are compared at the end, and the scene is reloaded on the same store to see that the
 * passed tutorial stays away.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlatformPreferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/skeletal/Armature.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/JoysticController.h"
#include "game/core/GameStatManager.h"
#include "game/scene/MatchScene.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/Menu.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshStore.h"

namespace {

const std::string CITY = THRONG_DATA_DIR "/city.json";

// The default match scene, headless, on a first start with the privacy policy accepted.
class SceneTutorial : public ::testing::Test {
protected:
    // The store must exist before the policy flag is written, and the flag must be set before the
    // scene loads, or the start would meet the privacy prompt instead of the tutorial.
    void SetUp() override {
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        ASSERT_TRUE(eng::PlatformPreferences().SetInt("ThrongPrivacyPolicyOnStart", 1));
        game::JoysticController::Instance = nullptr;
        world = std::make_unique<eng::World>();
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        ASSERT_EQ(game::LoadMatchScene(*world, CITY).ErrorMessage(), "");
        world->RunFrames(1);
    }
    void TearDown() override {
        world.reset();
        store.reset();
    }
    // A hand with no target gives "-", which keeps the list of targets in step with the list of
    // lines.
    std::string Role(const eng::RectTransform* rect) const { return rect ? rect->Object().Name() : "-"; }

    std::unique_ptr<testsupport::FreshStore> store;
    std::unique_ptr<eng::World> world;
};

// A player who reads each line, then taps or types where the tutorial says: the lines come in
// order, the hand points at the control each step is about, and the tutorial ends passed in the
// menu; the next start goes straight to the menu.
TEST_F(SceneTutorial, AFirstStartIsGuidedOverTheMenuAndEndsPassed) {
    auto* tutorial = world->FindFirstOfType<game::Tutorial>();
    auto* hand = world->FindFirstOfType<game::TutorialHand>();
    ASSERT_TRUE(tutorial && hand);
    ASSERT_EQ(game::GameStatManager::Instance()->curGameState, game::enGameState::TUTORIAL);
    eng::InputField* field = game::Menu::Instance()->inputField.Get();
    const eng::Text* line = tutorial->dialoguePanel->transform.Find("Text")->Object().GetComponent<eng::Text>();
    std::vector<std::string> lines, pointedAt;
    // The limit of 3600 frames makes a tutorial that gets stuck fail the comparisons below instead
    // of looping forever.
    for (int frame = 0; frame < 60 * 60 && tutorial->IsRunning(); ++frame) {
        world->RunFrames(1);
        // Frames in which the tutorial waits for nothing are passed over. A step is recorded once
        // because its input follows at once, in the same pass.
        if (!tutorial->AwaitsTap() && !tutorial->AwaitsNameEdit()) continue;
        lines.push_back(line->text);
        pointedAt.push_back(Role(hand->Target()));
        if (tutorial->AwaitsNameEdit())
            ASSERT_TRUE(field->SetText("Mira").Ok());
        else
            tutorial->ClickOnButton();
    }
    // The seven lines are looked up by their keys, Tutor1 to Tutor7, so rewording a text does not
    // break the test, while a skipped, repeated or swapped line does.
    std::vector<std::string> expected;
    for (int n = 1; n <= 7; ++n)
        expected.push_back(game::LocalizationBase::TranslateOrEmpty("Tutor" + std::to_string(n)));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(pointedAt, (std::vector<std::string>{"-", "Field", "Play", "Solo", "Shop", "RouletteButton", "-"}));
    ASSERT_TRUE(tutorial->armatureComponent) << "the tutor was built and handed to the tutorial";
    EXPECT_EQ(tutorial->armatureComponent->Current()->Name(), "newAnimation_3");

    world->RunFrames(120);
    EXPECT_EQ(game::GameStatManager::Instance()->curGameState, game::enGameState::MENU);
    EXPECT_EQ(eng::PlatformPreferences().GetInt("ThrongPassedTutorial", 0), 1);
    EXPECT_FALSE(tutorial->tutorialObjects->ActiveSelf());
    EXPECT_FALSE(tutorial->zombiTutorCamera->ActiveSelf());
    EXPECT_TRUE(game::UIManager::Instance()->menuPanel->ActiveSelf());

    // The reload builds the scene anew, so the tutorial has to be looked up again; the hand, field
    // and line pointers from before must not be used past this point.
    world->ReloadScene();
    world->RunFrames(30);
    tutorial = world->FindFirstOfType<game::Tutorial>();
    EXPECT_FALSE(tutorial->IsRunning());
    EXPECT_FALSE(tutorial->tutorialObjects->ActiveSelf());
    EXPECT_FALSE(tutorial->zombiTutorCamera->ActiveSelf());
    EXPECT_NE(game::GameStatManager::Instance()->curGameState, game::enGameState::TUTORIAL);
}

}  // namespace

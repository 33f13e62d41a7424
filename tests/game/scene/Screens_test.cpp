/*
 * Drives the match scene's screens in a headless world: a test taps buttons through the input
 * queue, lets frames pass, then reads panels, game state and stored values. The fixture builds a
 * store of its own for each test, loads the scene from the city data and lets it settle before the
 * first tap. Tests reach the screens through the scene's singletons, so a pointer taken from one
 * of them is stale after the scene reloads. Screens need some frames to come in before they take
 * taps, which is why runs of frames stand between the steps.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/JoysticController.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/Team.h"
#include "game/meta/PrivacyPolicyOnStart.h"
#include "game/meta/Rate.h"
#include "game/scene/MatchScene.h"
#include "game/ui/Menu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UtilitieRestart.h"
#include "tests/support/FreshStore.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
const std::string CITY = THRONG_DATA_DIR "/city.json";

// The game's own scene with its screens, in a headless world: taps go through the event system
// as a finger's would.
class MatchScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is made before the world, so that whatever the scene reads while loading comes
        // from this test's store.
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        // SetUp runs on the finished object, so this call reaches a derived fixture's
        // FirstStart(); from a constructor it would get the false of this class.
        if (!FirstStart()) store->AsReturningPlayer(PREFIX);
        // This static pointer outlives a world, so one left by an earlier test in the same process
        // is cleared before the scene loads.
        game::JoysticController::Instance = nullptr;
        // Fixes the language, so that expected texts such as " Out" and "Best: 900" do not depend
        // on the machine's locale.
        eng::SystemLanguage::SetOverride("en");
        world = std::make_unique<eng::World>();
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        // An empty message stands for success, and comparing with it prints the reason when
        // loading fails. A fatal failure here makes gtest skip the test body but still run
        // TearDown.
        ASSERT_EQ(game::LoadMatchScene(*world, CITY).ErrorMessage(), "");
        world->RunFrames(30, FRAME);
    }
    void TearDown() override {
        // The world goes first, so that nothing in the scene outlives the store it may still use.
        world.reset();
        store.reset();
        // The override is process-wide; left in place it would carry English into later tests.
        eng::SystemLanguage::SetOverride(std::nullopt);
    }

    static constexpr const char* PREFIX = "Throng";  // the city's key prefix
    virtual bool FirstStart() const { return false; }

    // Presses and releases at the centre of the object's rectangle. Both events are queued before
    // one step, so a tap costs exactly one frame. The object only supplies the position: whatever
    // lies on top at that point gets the tap. It must have a RectTransform, as the pointer is used
    // unchecked.
    void Tap(const eng::SceneObject& o) {
        const eng::RectFrame frame = o.GetComponent<eng::RectTransform>()->Frame();
        const glm::vec2 middle = frame.Point((frame.Min() + frame.Max()) * 0.5f);
        eng::Input::PushPointer({eng::enPointerPhase::DOWN, 3, middle});
        eng::Input::PushPointer({eng::enPointerPhase::UP, 3, middle});
        world->Step(FRAME);
    }
    static game::enGameState State() { return game::GameStatManager::Instance()->curGameState; }
    // Reads the text on the first child of the table's row i; the row, that child and its Text
    // must exist.
    static std::string Row(const eng::Ref<eng::SceneObject>& table, int i) {
        return table->transform.GetChild(i)->GetChild(0)->Object().GetComponent<eng::Text>()->text;
    }
    static glm::vec4 RowColour(const eng::Ref<eng::SceneObject>& table, int i) {
        return table->transform.GetChild(i)->GetChild(0)->Object().GetComponent<eng::Text>()->Color();
    }

    std::unique_ptr<testsupport::FreshStore> store;
    // Declared after the store, so that the default order of destruction also ends the world
    // first.
    std::unique_ptr<eng::World> world;
};

TEST_F(MatchScreens, TheMenuTakesTheTapsAndTheSoloButtonStartsAtOnce) {
    game::UIManager* ui = game::UIManager::Instance();
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    EXPECT_FALSE(ui->gamePanel->ActiveSelf());
    // Taken before the tap, so that a press which also reached the joystick would show as a moved
    // background.
    const glm::vec3 joystickAtRest = game::JoysticController::Instance->ImgBg->Rect()->Position();
    Tap(game::Menu::Instance()->startSolo->Object());
    EXPECT_EQ(State(), game::enGameState::GAME);
    EXPECT_TRUE(ui->gamePanel->ActiveSelf());
    EXPECT_FALSE(ui->menuPanel->ActiveSelf());
    EXPECT_EQ(game::JoysticController::Instance->ImgBg->Rect()->Position(), joystickAtRest)
        << "the press was the menu's, not the joystick's";
    world->RunFrames(10, FRAME);
    const game::Team* player = game::GameManager::Instance()->playerTeam.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Row(ui->leaderTable, 0), " " + std::to_string(player->TeamCount()) + " You");
    EXPECT_EQ(RowColour(ui->leaderTable, 0), player->teamColor);
    for (int i = 1; i < ui->leaderTable->transform.ChildCount(); ++i) {
        EXPECT_EQ(Row(ui->leaderTable, i), " Out") << "solo: every other row is empty";
        EXPECT_EQ(RowColour(ui->leaderTable, i), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    }
    EXPECT_FALSE(ui->leaderTable->ActiveSelf()) << "and the table is not shown";
}

TEST_F(MatchScreens, TheClassicButtonLoadsThenPlaysAndRestartReloadsKeepingTheStore) {
    game::UIManager* ui = game::UIManager::Instance();
    game::GameManager::Instance()->SetBestScore(900);  // an earlier launch's best
    Tap(game::Menu::Instance()->startButton->Object());
    EXPECT_TRUE(ui->loadingPanel->ActiveSelf());
    EXPECT_EQ(State(), game::enGameState::MENU);
    // 205 frames are about 3.4 s at 60 frames a second, enough for the loading screen to end and
    // the match to start.
    world->RunFrames(205, FRAME);
    EXPECT_EQ(State(), game::enGameState::GAME);
    EXPECT_FALSE(ui->loadingPanel->ActiveSelf());
    world->RunFrames(10, FRAME);
    // Searching backwards from position 0 can match only at the start, so this checks that the row
    // begins with a space.
    EXPECT_EQ(Row(ui->leaderTable, 0).rfind(" ", 0), 0u);
    EXPECT_NE(Row(ui->leaderTable, 7), " Out") << "eight leaders, eight rows";

    // Leaves 0.01 s on the clock, less than one frame of about 0.0167 s, so the first counted
    // frame runs it out and three frames leave some slack.
    game::GameManager::Instance()->timerMinuts = 0.0f;
    game::GameManager::Instance()->timerSeconds = 0.01f;
    game::GameManager::Instance()->invulnerbability = false;  // the countdown runs only after the peace time
    world->RunFrames(3, FRAME);
    ASSERT_EQ(State(), game::enGameState::TIME_OUT);
    EXPECT_TRUE(ui->TimeOutPanel->ActiveSelf());
    world->RunFrames(30, FRAME);  // the screen has come in: a panel still fading in lets taps through
    // A Ref turns false once its object is destroyed, so it can tell later whether the old
    // UIManager is gone. The raw ui pointer must not be used after the restart.
    const eng::Ref<game::UIManager> before(ui);
    game::UtilitieRestart* restart = nullptr;
    // More than one restart button can exist in the scene, so the search keeps one that is active
    // in the hierarchy, as only that can take a tap.
    for (game::UtilitieRestart* r : world->FindAllOfType<game::UtilitieRestart>())
        if (r->Object().ActiveInHierarchy()) restart = r;
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(game::GameManager::Instance()->BestScore(), 900) << "a smaller team leaves the best as it was";
    Tap(restart->Object());
    // Tap has already run one frame; this further one lets the reload finish before the new
    // singletons are fetched.
    world->Step(FRAME);
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_TRUE(game::UIManager::Instance()->menuPanel->ActiveSelf());
    EXPECT_EQ(game::GameManager::Instance()->BestScore(), 900) << "read back from the store";
    EXPECT_EQ(game::UIManager::Instance()->bestScoreText->text, "Best: 900");
}

TEST_F(MatchScreens, TheShopTheRouletteAndTheRatePromptLeadBack) {
    game::UIManager* ui = game::UIManager::Instance();
    // Finds a panel's return button by its path, "Back" unless another is given. The written
    // return type matters: plain deduction would drop the reference and try to copy the object. A
    // wrong path is not checked.
    auto back = [](const eng::Ref<eng::SceneObject>& panel, const char* path = "Back") -> const eng::SceneObject& {
        return panel->transform.Find(path)->Object();
    };
    Tap(ui->shopButton->Object());
    EXPECT_TRUE(ui->shopPanel->ActiveSelf());
    EXPECT_EQ(State(), game::enGameState::SHOP);
    world->RunFrames(20, FRAME);
    Tap(back(ui->shopPanel));
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    EXPECT_FALSE(ui->shopPanel->ActiveSelf());
    EXPECT_EQ(State(), game::enGameState::SHOP) << "the state stays until the next match";
    world->RunFrames(20, FRAME);
    Tap(ui->rouleteButton->Object());
    EXPECT_TRUE(ui->rouletePanel->ActiveSelf());
    world->RunFrames(20, FRAME);
    Tap(back(ui->rouletePanel, "Strip/Back"));
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    // Called directly, so that the prompt can be tested without winning a match first.
    ui->ShowRate();
    world->RunFrames(20, FRAME);
    Tap(ui->ratePanel->transform.Find("Card/Later")->Object());
    EXPECT_TRUE(ui->winPanel->ActiveSelf()) << "the prompt hands back to the win screen";
    EXPECT_FALSE(ui->ratePanel->ActiveSelf());
    EXPECT_EQ(game::GameManager::Instance()->CountWinGames(), 2) << "Later asks again on the next win";
}

TEST_F(MatchScreens, TheRatePromptsStarsAndStorePageComeFromTheScreensData) {
    game::UIManager* ui = game::UIManager::Instance();
    ui->ShowRate();
    world->RunFrames(2, FRAME);
    auto* rate = ui->ratePanel->GetComponent<game::Rate>();
    ASSERT_NE(rate, nullptr);
    ASSERT_EQ(rate->stars.size(), 5u);
    // Read before any star is tapped, while the stars still have the colour they were drawn in.
    const glm::vec4 dim = rate->stars[0]->Object().GetComponent<eng::Image>()->Color();
    EXPECT_EQ(rate->offColor, dim) << "the dim star is the colour the stars are drawn in";
    EXPECT_NE(dim, game::Rate::LIT_COLOR);
    // Has to exist before the tap, since it collects the addresses opened during its life.
    eng::AddressOpener::Recorder opened;
    Tap(rate->stars[4]->Object());
    EXPECT_EQ(opened.Opened(), std::vector<std::string>{"https://throng.example.org/store"});
    EXPECT_TRUE(ui->winPanel->ActiveSelf());
}

// The same scene on a store without the returning player's marks, so it comes up with the privacy
// prompt instead of the menu.
class FirstStartScreens : public MatchScreens {
protected:
    bool FirstStart() const override { return true; }
};

TEST_F(FirstStartScreens, ThePrivacyPromptTakesEveryTapUntilAcceptedAndOpensTheDatasPolicyPage) {
    auto* privacy = world->FindFirstOfType<game::PrivacyPolicyOnStart>();
    ASSERT_NE(privacy, nullptr);
    game::UIManager* ui = game::UIManager::Instance();
    EXPECT_TRUE(privacy->Object().ActiveInHierarchy());
    EXPECT_FALSE(ui->menuPanel->ActiveSelf());
    // The menu panel is inactive, but its button still has a rectangle to aim at.
    Tap(game::Menu::Instance()->startSolo->Object());  // where the menu's solo button would be
    EXPECT_EQ(State(), game::enGameState::MENU) << "the prompt lies over it";

    eng::AddressOpener::Recorder opened;
    Tap(privacy->buttonPrivacyPolicy->Object());
    EXPECT_EQ(opened.Opened(), std::vector<std::string>{"https://throng.example.org/privacy"});
    EXPECT_TRUE(privacy->Object().ActiveInHierarchy());

    Tap(privacy->buttonAccept->Object());
    EXPECT_FALSE(privacy->Object().ActiveInHierarchy());
    EXPECT_TRUE(ui->menuPanel->ActiveSelf());
    EXPECT_EQ(State(), game::enGameState::TUTORIAL) << "a first start goes on with the tutorial";
    // The key is "ThrongPrivacyPolicyOnStart". The default of 0 means that a 1 can only come from
    // a stored value.
    EXPECT_EQ(eng::PlatformPreferences().GetInt(std::string(PREFIX) + "PrivacyPolicyOnStart", 0), 1);
}

}  // namespace

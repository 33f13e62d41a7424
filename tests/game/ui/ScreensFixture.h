/*
 * Builds the scene that the screen tests share and gives them short ways to read it. SetUp puts in
 * place a new preferences store and a fake ad network, creates the managers and panels inside one
 * batch, wires their fields, lets a derived fixture add its part and only then ends the batch.
 * Tests move time on with the world's steps or Run, and read panels through Shown and ShowFired.
 * The raw pointers refer to objects of the current world, so a copy taken before TearDown is stale
 * after it. PanelSpy records the stored scores at the moment a panel opens.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/FakeAdNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/platform/AddressOpener.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/Localizations.h"
#include "game/ui/Menu.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshStore.h"

// Notes, when its panel is switched on, the stored best scores of that moment.
class PanelSpy : public eng::Component {
public:
    // Differs from the starting -1 so that the outcomes can be told apart: -1 means the panel
    // never opened, -7 that it opened with no score stored, 0 that a score of 0 was stored by
    // then.
    static constexpr int UNSET = -7;
    int bestAtShow = -1;
    int soloBestAtShow = -1;
    // Runs as the panel is switched on, so a score stored by a later listener of the same event is
    // not seen here.
    void OnEnable() override {
        bestAtShow = eng::PlatformPreferences().GetInt("BestScore", UNSET);
        soloBestAtShow = eng::PlatformPreferences().GetInt("SoloBestScore", UNSET);
    }
};

// The screens on a small scene built in code: the managers in the scene's order (the screens
// before the state holder), every panel as a plain object (the animated ones with a "Show"
// trigger), the HUD's texts and animators, the menu's buttons, a table of English texts and a
// store of the test's own. No crowd: the screens' own rules are what is looked at.
class ScreensFixture : public ::testing::Test {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        ASSERT_TRUE(store->Opened());
        eng::Time::SetTimeScale(1.0f);
        // Assigning a new network drops what earlier cases asked for, so the counts start afresh
        // each time SetUp runs.
        ads = eng::ads::FakeAdNetwork();  // fills at once: a full-screen ad asked for is shown
        eng::ads::SetNetwork(&ads);
        world = std::make_unique<eng::World>();
        // Holds back the creation hooks until EndBatch, so they run with the fields below already
        // wired.
        world->BeginBatch();
        auto* texts = world->CreateObject("Texts")->AddComponent<game::LocalizationBase>();
        // Each row holds a key, the Russian text and the English text.
        texts->elements = {{"Dead", "Выбыл", "Out"},
                           {"Kill", " выбил", " knocked out"},
                           {"CarDie", "Машина!", "Car!"},
                           {"Score", "Счёт: ", "Score: "},
                           {"Peacetime", "Мир", "Peace"},
                           {"BestScore", "Рекорд: ", "Best: "},
                           {"SoloBestScore", "Соло: ", "Solo: "}};
        ui = world->CreateObject("UI")->AddComponent<game::UIManager>();
        stats = world->CreateObject("Stats")->AddComponent<game::GameStatManager>();
        world->CreateObject("Events")->AddComponent<game::GameEventManager>();
        match = world->CreateObject("Match")->AddComponent<game::GameManager>();
        match->screens.Set(ui);
        profile = world->CreateObject("Profile")->AddComponent<game::DataContainer>();
        profile->icons.resize(2);  // two skins, none owned: the roulette has something to win
        menu = world->CreateObject("Menu")->AddComponent<game::Menu>();

        ui->menuPanel = Window("Menu", true);
        ui->gamePanel = Window("Game", false);
        ui->loadingPanel = Window("Loading", false);
        ui->winPanel = Window("Win", true);
        ui->gameOverPanel = Window("GameOver", true);
        ui->TimeOutPanel = Window("TimeOut", true);
        ui->soloTimeOutPanel = Window("SoloTimeOut", true);
        ui->shopPanel = Window("Shop", true);
        ui->rouletePanel = Window("Roulette", true);
        ui->ratePanel = Window("Rate", false);
        ui->loadingBar = ui->loadingPanel->AddComponent<eng::Image>();
        ui->privacyPolicy = "https://example.org/privacy";
        ui->moreGames = "https://example.org/games";
        ui->privacyPolicyButton = Button("Privacy");
        ui->moreGamesButton = Button("MoreGames");
        ui->shopButton = Button("ShopButton");
        ui->rouleteButton = Button("RouletteButton");
        menu->startButton = Button("Start");
        menu->startSolo = Button("Solo");
        menu->inputField = world->CreateObject("NameField")->AddComponent<eng::InputField>();

        eng::SceneObject* feed = world->CreateObject("KillFeed");
        ui->DieInformation = feed->AddComponent<eng::Animator>(Controller("feed", {"Show"}, {}));
        world->CreateObject("Text", &feed->transform)->AddComponent<eng::Text>();
        ui->dieInformationKillerName = Label("Victim");
        ui->timerText = Label("Timer");
        ui->timerAnimator =
            ui->timerText->Object().AddComponent<eng::Animator>(Controller("timer", {"Show"}, {"ShowTimer"}));
        ui->shieldTimerText = Label("Peace");
        ui->shieldTimerPanel =
            ui->shieldTimerText->Object().AddComponent<eng::Animator>(Controller("peace", {"Hide"}, {}));
        ui->bestScoreText = Label("Best");
        ui->finalTextScore = Label("Score");
        ui->playerKilled = Label("Killer");
        ui->dieDescription = Label("Description");
        ui->dieDescription->Object().AddComponent<game::Localizations>()->engText = "Knocked out by";
        ui->soloFinishTeamCount = Label("SoloCount");
        // The managers, the menu and its name field exist by now, so an override may use them.
        BeforeTheSceneIsMade();
        world->EndBatch();
    }
    void TearDown() override {
        eng::Time::SetTimeScale(1.0f);
        // The world goes before the store and the ad network, so both are still there while its
        // components are destroyed.
        world.reset();
        store.reset();
        // The network set in SetUp is the ads member, which dies with the fixture, so the global
        // pointer must not keep referring to it.
        eng::ads::SetNetwork(nullptr);
    }
    // Tests add objects of their own here, before the creation hooks run.
    virtual void BeforeTheSceneIsMade() {}

    static eng::AnimatorControllerPtr Controller(const char* name, std::vector<std::string> bools,
                                                 std::vector<std::string> triggers) {
        // Adds the parameters, then the single state Idle with no transitions: enough for the
        // screens to set bools and triggers that a test reads back. Taking the value at the end
        // expects the build to have succeeded.
        eng::AnimatorControllerBuilder b(name);
        for (auto& p : bools) b.Bool(p);
        for (auto& p : triggers) b.Trigger(p);
        b.State("Idle");
        return b.Build().Value();
    }
    eng::SceneObject* Window(const char* name, bool animated) {
        eng::SceneObject* o = world->CreateObject(name);
        if (animated) o->AddComponent<eng::Animator>(Controller(name, {}, {"Show"}));
        o->SetActive(false);
        return o;
    }
    eng::Button* Button(const char* name) { return world->CreateObject(name)->AddComponent<eng::Button>(); }
    eng::Text* Label(const char* name) { return world->CreateObject(name)->AddComponent<eng::Text>(); }

    // The panels switched on, by name.
    std::set<std::string> Shown() const {
        std::set<std::string> on;
        // Goes through pointers to the fields, so each call reads the panels of the current world.
        // All ten fields must be set, since they are dereferenced without a check.
        for (const auto* p :
             {&ui->menuPanel, &ui->gamePanel, &ui->loadingPanel, &ui->winPanel, &ui->gameOverPanel, &ui->TimeOutPanel,
              &ui->soloTimeOutPanel, &ui->shopPanel, &ui->rouletePanel, &ui->ratePanel})
            if ((*p)->ActiveSelf()) on.insert((*p)->Name());
        return on;
    }
    bool ShowFired(const eng::Ref<eng::SceneObject>& panel) const {
        // Only for panels made with animated true; the others are given no Animator.
        return panel->GetComponent<eng::Animator>()->GetTrigger("Show");
    }
    // Adding 0.5 rounds to the nearest frame, so 0.2 s gives 12 frames even if the float quotient
    // comes out just under 12.
    void Run(float seconds) { world->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }

    std::unique_ptr<testsupport::FreshStore> store;
    std::unique_ptr<eng::World> world;
    game::UIManager* ui = nullptr;
    game::GameStatManager* stats = nullptr;
    game::GameManager* match = nullptr;
    game::DataContainer* profile = nullptr;
    game::Menu* menu = nullptr;
    eng::ads::FakeAdNetwork ads;
    // Collects the addresses that the screens open, in order. SetUp does not empty it, so it
    // carries over when a test starts its scene again.
    eng::AddressOpener::Recorder opened;
};

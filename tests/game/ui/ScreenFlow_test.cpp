/*
 * Drives the game's screens through button clicks and game events, then checks which panels are
 * on, the game state, the stored values and the ads asked for. Each test starts from the scene
 * ScreensFixture builds and takes a first world step before it clicks or fires anything. Tests
 * that go through a table or need a second clean start call TearDown and SetUp themselves, which
 * replaces the world, so pointers into the old one must be fetched again. Events are invoked
 * directly, and their effects are read as soon as the call returns.
 */
#include <functional>

#include "ScreensFixture.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdsTimer.h"

namespace {

using game::enGameState;
using game::enGameType;
using Names = std::set<std::string>;

using ScreenFlow = ScreensFixture;

// A stored nickname longer than the name field holds: the field shows it cut, and the player's
// team and the store take the name the field shows, with one log line.
class LongStoredName : public ScreensFixture {
protected:
    // Runs before the creation hooks, so the long name is stored and the limit set when the scene
    // starts. The name has 10 letters, which are 20 bytes in UTF-8; the limit of 5 counts letters
    // and leaves Алекс, which is 10 bytes.
    void BeforeTheSceneIsMade() override {
        ASSERT_TRUE(eng::PlatformPreferences().SetString("PlayerName", "Александра"));
        menu->inputField->SetCharacterLimit(5);
        profile->onPlayerName = [this](const std::string& name) { teamNick = name; };
    }
    std::string teamNick;
};

TEST_F(LongStoredName, IsCutToTheFieldEverywhereWithOneLogLine) {
    eng::LogCapture log;
    world->Step(FRAME);
    EXPECT_EQ(menu->inputField->GetText(), "Алекс");
    EXPECT_EQ(profile->PlayerName(), "Алекс");
    EXPECT_EQ(teamNick, "Алекс");
    EXPECT_EQ(eng::PlatformPreferences().GetString("PlayerName", ""), "Алекс");
    EXPECT_EQ(log.Count("the stored nickname"), 1u);
}

TEST_F(ScreenFlow, EachEventShowsItsPanelAndLeavesItsState) {
    struct Case {
        const char* what;
        // Takes the fixture as ScreenFlow, the base of the test's own class; reaching its members
        // that way needs them to be public.
        std::function<void(ScreenFlow&)> act;
        Names shown;
        enGameState state;
    };
    const Case cases[] = {
        {"menu", [](ScreenFlow& t) { t.ui->ShowMenu(); }, {"Menu"}, enGameState::MENU},
        {"solo start", [](ScreenFlow& t) { t.menu->startSolo->onClick.Invoke(); }, {"Game"}, enGameState::GAME},
        {"classic start", [](ScreenFlow& t) { t.menu->startButton->onClick.Invoke(); }, {"Loading"}, enGameState::MENU},
        {"player dies", [](ScreenFlow& t) { t.match->playerDie().Invoke(); }, {"GameOver"}, enGameState::GAME_OVER},
        {"player wins", [](ScreenFlow& t) { t.match->playerWin().Invoke(); }, {"Win"}, enGameState::WIN},
        {"classic time-out",
         [](ScreenFlow& t) {
             t.menu->startButton->onClick.Invoke();
             t.match->timeOut().Invoke();
         },
         {"Loading", "TimeOut"},  // the loading screen is no window: it stays until its bar is full
         enGameState::TIME_OUT},
        {"solo time-out",
         [](ScreenFlow& t) {
             t.menu->startSolo->onClick.Invoke();
             t.match->timeOut().Invoke();
         },
         {"SoloTimeOut"},
         enGameState::TIME_OUT},
        {"shop button", [](ScreenFlow& t) { t.ui->shopButton->onClick.Invoke(); }, {"Shop"}, enGameState::SHOP},
        {"roulette button",
         [](ScreenFlow& t) { t.ui->rouleteButton->onClick.Invoke(); },
         {"Roulette"},
         enGameState::MENU},
        {"rate prompt", [](ScreenFlow& t) { t.ui->ShowRate(); }, {"Rate"}, enGameState::MENU},
    };
    for (const Case& c : cases) {
        // Each case gets a new world and a new store, so no panel, listener or count is left from
        // the case before. The framework's own SetUp and TearDown stay paired with these calls.
        TearDown();
        SetUp();
        world->Step(FRAME);
        // Opening the menu first gives the cases the same start, and an expected set without Menu
        // then also checks that the menu was closed.
        ui->ShowMenu();
        c.act(*this);
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(stats->curGameState, c.state) << c.what;
    }
}

TEST_F(ScreenFlow, TheClassicStartWaitsForTheLoadingBarThatNeverFillsWhilePaused) {
    world->Step(FRAME);
    ui->ShowMenu();
    int starts = 0;
    game::GameEventManager::Instance()->startGame().AddListener([&] { ++starts; });
    menu->startButton->onClick.Invoke();
    eng::Time::SetTimeScale(0.0f);
    Run(10.0f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(Shown(), Names{"Loading"});
    EXPECT_FLOAT_EQ(ui->loadingBar->fillAmount, 0.0f);
    eng::Time::SetTimeScale(1.0f);
    // At 0.3 a second the bar stands at 0.96 after 3.2 s and is full after about 3.33 s, so the
    // further 0.2 s, 3.4 s in all, takes it past the end.
    Run(3.2f);
    EXPECT_EQ(starts, 0) << "0.3 of the bar a second: not yet full";
    Run(0.2f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Shown(), Names{"Game"});
    EXPECT_EQ(stats->curGameState, enGameState::GAME);
}

TEST_F(ScreenFlow, DuringTheTutorialTheMenusButtonsOpenNothing) {
    world->Step(FRAME);
    ui->ShowMenu();
    stats->curGameState = enGameState::TUTORIAL;
    for (eng::Button* button : {ui->shopButton.Get(), ui->rouleteButton.Get(), ui->privacyPolicyButton.Get(),
                                ui->moreGamesButton.Get(), menu->startButton.Get(), menu->startSolo.Get()})
        button->onClick.Invoke();
    // These calls go round the buttons, so the methods themselves must refuse while the tutorial
    // runs.
    ui->ShowGamePanel();
    ui->ShowShop();
    ui->ShowRoulete();
    EXPECT_EQ(Shown(), Names{"Menu"});
    EXPECT_TRUE(opened.Opened().empty());
    EXPECT_EQ(stats->curGameState, enGameState::TUTORIAL);
    EXPECT_EQ(stats->currentGameType, enGameType::SOLO) << "the solo type is set even now";
    EXPECT_EQ(match->timeOut().ListenerCount(), 2u) << "no end screen registered: the state holder's and the ranking";

    stats->curGameState = enGameState::MENU;
    // The same two buttons now open their addresses, which shows that the state alone held them
    // back above.
    ui->privacyPolicyButton->onClick.Invoke();
    ui->moreGamesButton->onClick.Invoke();
    EXPECT_EQ(opened.Opened(), (std::vector<std::string>{"https://example.org/privacy", "https://example.org/games"}));
}

TEST_F(ScreenFlow, TheMenusEntryWaitsForThePassedTutorial) {
    world->Step(FRAME);
    ui->ShowMenu();
    EXPECT_FALSE(ShowFired(ui->menuPanel));
    match->SetTutorialIsPassed(1);
    ui->ShowMenu();
    EXPECT_TRUE(ShowFired(ui->menuPanel));
}

TEST_F(ScreenFlow, TheWinScreensFullScreenAdFollowsTheTimerAndTheMatchCount) {
    struct Case {
        float timer;
        int32_t games;
        int ads;
        float timerAfter;
        int32_t gamesAfter;
    };
    // An ad is due at 120 s on the timer or at 3 matches. At 119 s and 2 matches nothing changes;
    // 120 s sets both values to 0; 3 matches at 10 s set only the match count to 0 and leave the
    // timer at 10.
    const Case cases[] = {
        {119.0f, 2, 0, 119.0f, 2}, {120.0f, 2, 1, 0.0f, 0}, {130.0f, 0, 1, 0.0f, 0},
        {10.0f, 3, 1, 10.0f, 0},   {10.0f, 7, 1, 10.0f, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        world->CreateObject("AdsTimer")->AddComponent<game::AdsTimer>();
        world->Step(FRAME);
        // Set after the step, so nothing the frame does can change the value under test.
        game::AdsTimer::singleton->currentTime = c.timer;
        match->SetCountGames(c.games);
        ui->ShowWin();
        EXPECT_EQ(ads.Asked().shows, c.ads) << c.timer << " s, " << c.games << " games";
        EXPECT_FLOAT_EQ(game::AdsTimer::singleton->currentTime, c.timerAfter);
        EXPECT_EQ(match->CountGames(), c.gamesAfter);
        EXPECT_EQ(eng::PlatformPreferences().GetInt("CountGames", -1), c.gamesAfter);
    }
}

TEST_F(ScreenFlow, TwoWinNoticesCountOneWinAndTheThirdWinAsksForARating) {
    world->Step(FRAME);
    match->playerWin().Invoke();
    match->playerWin().Invoke();
    EXPECT_EQ(match->CountWinGames(), 1) << "the screens hear the win before the state holder";
    // With 2 stored, the next win makes 3: the count returns to 0 and the rate prompt opens. The
    // state must leave WIN first, or the notice would be taken as a repeat of the same win.
    match->SetCountWinGames(2);
    stats->curGameState = enGameState::GAME;
    match->playerWin().Invoke();
    EXPECT_EQ(match->CountWinGames(), 0);
    EXPECT_EQ(Shown(), Names{"Rate"}) << "the rate prompt replaces the win screen";
    ui->ShowWin();
    EXPECT_EQ(Shown(), (Names{"Rate", "Win"})) << "the prompt is no window; it closes itself";
}

TEST_F(ScreenFlow, StartButtonsRegisterTheirEndScreensAndBestScoresInTheirOrder) {
    auto* classicSpy = ui->TimeOutPanel->AddComponent<PanelSpy>();
    auto* soloSpy = ui->soloTimeOutPanel->AddComponent<PanelSpy>();
    world->Step(FRAME);
    // No crowd: the player's team counts 0 members, so a stored best of -1 shows whether the
    // update ran before the screen opened.
    match->bestScore = -1;
    match->soloBestScore = -1;
    ASSERT_TRUE(menu->inputField->SetText(""));
    menu->startButton->onClick.Invoke();
    EXPECT_EQ(profile->PlayerName(), "") << "the name is stored as typed";
    EXPECT_EQ(eng::PlatformPreferences().GetString("PlayerName", "unset"), "");
    // Fired without waiting for the loading bar: the click itself has registered the listeners.
    match->timeOut().Invoke();
    EXPECT_EQ(classicSpy->bestAtShow, 0) << "classic: the best score is updated before the time-out screen";

    TearDown();
    SetUp();
    // TearDown destroyed the panel the first spy sat on, so the pointer is set to a spy on the new
    // panel, again before it opens.
    soloSpy = ui->soloTimeOutPanel->AddComponent<PanelSpy>();
    world->Step(FRAME);
    match->soloBestScore = -1;
    menu->startSolo->onClick.Invoke();
    match->timeOut().Invoke();
    EXPECT_EQ(soloSpy->soloBestAtShow, PanelSpy::UNSET) << "nothing stored yet when the solo screen opens";
    // The default of -5 differs from 0, so a missing key cannot pass for a stored score of 0.
    EXPECT_EQ(eng::PlatformPreferences().GetInt("SoloBestScore", -5), 0) << "then the solo best follows";
    EXPECT_FALSE(match->invulnerbability) << "solo has no peace time";
}

TEST_F(ScreenFlow, TheMenuDisplayShowsTheChosenSkinsRigOnly) {
    eng::SceneObject* holder = world->CreateObject("Cameras");
    std::vector<eng::Animator*> models;
    for (int i = 0; i < 4; ++i) {
        eng::SceneObject* rig = world->CreateObject("Rig", &holder->transform);
        eng::SceneObject* mesh = world->CreateObject("Mesh", &rig->transform);
        models.push_back(mesh->AddComponent<eng::Animator>(Controller("model", {"Show"}, {})));
        // Rig 2, the skin chosen below, starts switched off, so the check that all four are on
        // also proves that ShowMenu switches a rig on.
        rig->SetActive(i != 2);
        models.back()->SetBool("Show", true);
    }
    ui->camerasObject = holder;
    world->Step(FRAME);
    profile->SetSkinIndex(2);
    ui->ShowMenu();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(models[static_cast<std::size_t>(i)]->GetBool("Show"), i >= 2) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(holder->transform.GetChild(i)->Object().ActiveSelf(), true) << i;
    menu->startSolo->onClick.Invoke();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(holder->transform.GetChild(i)->Object().ActiveSelf()) << i;
    EXPECT_TRUE(holder->ActiveSelf()) << "the holder itself stays on";
}

}  // namespace

/*
 * Tests the match state and its timer, the stored counters and player profile, the prefixed key
 * store, and delayed calls. Events of the event manager and the match manager set the state held
 * by the stat manager; the timer counts only in GAME, and running out fires the event that leaves
 * it. Managers fetched through Instance() belong to the current world, while the preference store
 * lies outside it. Replacing the world therefore acts like a new launch on the same saved data.
 * Keys that a component should load must be stored before the component is created.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/platform/Log.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"
#include "game/ui/Instruments.h"
#include "game/ui/UIManager.h"

using namespace game;

namespace {

using SingletonTest = CoreFixture;

TEST_F(SingletonTest, CreatesOneNamedObjectAndFindsANewOneAfterDestruction) {
    GameManager* first = GameManager::Instance();
    EXPECT_EQ(first->Object().Name(), "(singleton) GameManager");
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(world->FindAllOfType<GameManager>().size(), 1u);

    // The placed component has to exist before the first one goes; with none left in the world,
    // the next Instance() call would create a new singleton object.
    auto* placed = world->CreateObject("Managers")->AddComponent<GameManager>();
    world->Destroy(&first->Object());  // outside a frame: gone at once
    EXPECT_EQ(GameManager::Instance(), placed) << "the scene's own component is found next";
}

using StateTest = CoreFixture;

TEST_F(StateTest, MatchEventsDriveTheState) {
    auto* stats = world->CreateObject("Stats")->AddComponent<GameStatManager>();
    EXPECT_EQ(stats->curGameState, enGameState::MENU);
    EXPECT_EQ(stats->currentGameType, enGameType::UNSELECTED);
    struct Step {
        // A reference, so that invoking it fires the manager's own event with its listeners and
        // not a copy.
        eng::Event& event;
        enGameState expected;
    };
    GameManager* manager = GameManager::Instance();
    // The last step goes from WIN straight to GAME_OVER without a new start between them, so the
    // event sets the state without needing GAME first.
    for (const Step& step :
         {Step{GameEventManager::Instance()->startGame(), enGameState::GAME},
          Step{manager->timeOut(), enGameState::TIME_OUT},
          Step{GameEventManager::Instance()->startGame(), enGameState::GAME},
          Step{manager->playerWin(), enGameState::WIN}, Step{manager->playerDie(), enGameState::GAME_OVER}}) {
        step.event.Invoke();
        EXPECT_EQ(stats->curGameState, step.expected);
    }
}

// Both pointers stay null until a test calls StartMatch or fetches the managers itself.
class MatchTimerTest : public CoreFixture {
protected:
    // The clock and peace values are set first, then the scene starts while the state is still
    // MENU, and only then does the match begin. Time spent on the scene start is therefore not
    // taken from the clock. Peace is given in seconds.
    GameManager* StartMatch(enGameType type, float minutes, float seconds, float peace) {
        stats = GameStatManager::Instance();
        manager = GameManager::Instance();
        manager->screens.Set(UIManager::Instance());  // the HUD ends the peace time
        manager->timerMinuts = minutes;
        manager->timerSeconds = seconds;
        manager->invulnerabilityTime = peace;
        stats->currentGameType = type;
        if (type == enGameType::SOLO) manager->invulnerbability = false;
        // Counts the firings, so a test can tell one time-out from a repeated one.
        manager->timeOut().AddListener([this] { ++timeOuts; });
        Frames();  // scene start
        GameEventManager::Instance()->startGame().Invoke();
        return manager;
    }
    GameStatManager* stats = nullptr;
    GameManager* manager = nullptr;
    int timeOuts = 0;
};

TEST_F(MatchTimerTest, OneMinuteCountdownRollsOverThenTimesOutOnce) {
    StartMatch(enGameType::SOLO, 1.0f, 0.0f, 0.0f);
    world->Step(0.5f);
    EXPECT_FLOAT_EQ(manager->timerMinuts, 0.0f);
    EXPECT_FLOAT_EQ(manager->timerSeconds, 59.0f) << "the roll-over frame spends no time";
    world->Step(0.25f);
    EXPECT_FLOAT_EQ(manager->timerSeconds, 58.75f);
    // From 58.75 s it takes 235 frames of 0.25 s to reach 0 and one more to time out. The limit of
    // 400 only keeps the loop from running forever if the time-out never comes.
    for (int i = 0; i < 400 && stats->curGameState == enGameState::GAME; ++i) world->Step(0.25f);
    EXPECT_EQ(stats->curGameState, enGameState::TIME_OUT);
    EXPECT_EQ(timeOuts, 1);
    world->RunFrames(10, 0.25f);
    EXPECT_EQ(timeOuts, 1) << "the timer stops once the state leaves GAME";
}

// One second of peace lasts four frames of 0.25 s, during which the clock stays at 10. The fifth
// frame is the first to count, giving 9.75.
TEST_F(MatchTimerTest, PeaceTimeHoldsTheClassicCountdownUntilItRunsOut) {
    StartMatch(enGameType::CLASSIC, 2.0f, 10.0f, 1.0f);
    world->RunFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(manager->timerSeconds, 10.0f);
    EXPECT_TRUE(manager->invulnerbability);
    world->Step(0.25f);  // peace time reaches 0: the HUD ends it
    EXPECT_FALSE(manager->invulnerbability);
    world->Step(0.25f);
    EXPECT_FLOAT_EQ(manager->timerSeconds, 9.75f);
}

TEST_F(MatchTimerTest, NothingRunsOutsideTheGameState) {
    stats = GameStatManager::Instance();
    manager = GameManager::Instance();
    manager->timerSeconds = 5.0f;
    // Peace is switched off so that it cannot be what holds the clock; only the MENU state is left
    // to do that.
    manager->invulnerbability = false;
    world->RunFrames(10, 0.25f);
    EXPECT_FLOAT_EQ(manager->timerSeconds, 5.0f);
}

using CountersTest = CoreFixture;

TEST_F(CountersTest, BestScoresKeepOnlyGreaterValues) {
    GameManager* manager = GameManager::Instance();
    manager->SetBestScore(0);
    EXPECT_FALSE(Store().HasKey("BestScore")) << "equal to the held value: nothing is written";
    manager->SetBestScore(12);
    // 7 does not beat the 12 already held, so neither the held value nor the store changes.
    manager->SetBestScore(7);
    // The default of -1 is never written here, so a missing key cannot pass for a stored score.
    EXPECT_EQ(Store().GetInt("BestScore", -1), 12);
    manager->SetSoloBestScore(3);
    manager->SetSoloBestScore(3);
    EXPECT_EQ(Store().GetInt("SoloBestScore", -1), 3);
}

// A count of 2 is kept as given, but 3 becomes 0 both in memory and in the store, so a 3 is not
// left behind to be loaded later.
TEST_F(CountersTest, ThirdWinResetsTheCounter) {
    GameManager* manager = GameManager::Instance();
    manager->SetCountWinGames(2);
    EXPECT_EQ(Store().GetInt("CountWinGames", -1), 2);
    manager->SetCountWinGames(3);
    EXPECT_EQ(manager->CountWinGames(), 0);
    EXPECT_EQ(Store().GetInt("CountWinGames", -1), 0);
}

// The argument's value is not kept: 5 is stored as 1.
TEST_F(CountersTest, PassedTutorialIsAlwaysStoredAsOne) {
    GameManager::Instance()->SetTutorialIsPassed(5);
    EXPECT_EQ(Store().GetInt("PassedTutorial", -1), 1);
}

// Loading and counting happen at different moments. The best score is there as soon as the
// component is added, while the number of games goes from 4 to 5 only with the first frame.
TEST_F(CountersTest, CreationLoadsAndSceneStartCounts) {
    ASSERT_TRUE(Store().SetInt("CountGames", 4));
    ASSERT_TRUE(Store().SetInt("BestScore", 9));
    auto* manager = world->CreateObject("GM")->AddComponent<GameManager>();
    EXPECT_EQ(manager->BestScore(), 9);
    world->Step(0.02f);
    EXPECT_EQ(Store().GetInt("CountGames", -1), 5);
    EXPECT_EQ(world->TargetFrameRate(), 60);
}

// Tests put their keys in the store first and then call StartScene, as often as they need further
// launches.
class SceneStartTest : public CoreFixture {
protected:
    // One scene start: a fresh profile and match manager from the stored keys.
    void StartScene() {
        // Assigning a new world destroys the old one with its components, so pointers kept from an
        // earlier call are dead; both members are set again below.
        world = std::make_unique<eng::World>();
        world->BeginBatch();
        profile = world->CreateObject("Profile")->AddComponent<DataContainer>();
        manager = world->CreateObject("GM")->AddComponent<GameManager>();
        world->EndBatch();
        world->Step(0.02f);
    }
    DataContainer* profile = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(SceneStartTest, DailyGrantComparesOnlyTheDayOfTheMonth) {
    ASSERT_TRUE(Store().SetInt("PassedTutorial", 1));
    ASSERT_TRUE(Store().SetInt("PrivacyPolicyOnStart", 1));
    // On 5 January the saved day becomes 5 and a spin is granted. On 5 February the number is
    // equal, so there is none, and on the 6th it differs again. The spin does not carry over
    // between starts, which is why the second one reads 0.
    eng::LocalClock::Set({2026, 1, 5, 9, 0, 0});
    StartScene();
    EXPECT_EQ(profile->SaveDay(), 5);
    EXPECT_EQ(profile->AcceptRoulete(), 1);
    eng::LocalClock::Set({2026, 2, 5, 9, 0, 0});
    StartScene();
    EXPECT_EQ(profile->AcceptRoulete(), 0) << "the 5th of another month is the same day number";
    eng::LocalClock::Set({2026, 2, 6, 9, 0, 0});
    StartScene();
    EXPECT_EQ(profile->AcceptRoulete(), 1);
    EXPECT_EQ(Store().GetInt("SaveDay", 0), 6);
}

// The tutorial counts as passed, so the missing policy key is the only thing holding the grant
// back. A day of the month is at least 1, so 0 can only mean that no day was saved.
TEST_F(SceneStartTest, NoDailyGrantBeforeThePrivacyPolicyIsAccepted) {
    ASSERT_TRUE(Store().SetInt("PassedTutorial", 1));
    StartScene();
    EXPECT_EQ(profile->SaveDay(), 0);
}

// The stored flag is a promise that survives scene starts: it stays 1 until the tutorial is
// passed, then drops to 0 as it is turned into a spin. The policy key is left out so that the
// daily grant cannot supply that spin.
TEST_F(SceneStartTest, FreeSpinWaitsForThePassedTutorial) {
    ASSERT_TRUE(Store().SetInt("FreeSpin", 1));
    StartScene();
    EXPECT_EQ(Store().GetInt("FreeSpin", 0), 1) << "still pending";
    EXPECT_EQ(profile->AcceptRoulete(), 0);
    ASSERT_TRUE(Store().SetInt("PassedTutorial", 1));
    StartScene();
    EXPECT_EQ(Store().GetInt("FreeSpin", -1), 0);
    EXPECT_EQ(profile->AcceptRoulete(), 1);
}

TEST_F(SceneStartTest, AcceptedPolicyWithoutPassedTutorialStartsTheTutorial) {
    ASSERT_TRUE(Store().SetInt("PrivacyPolicyOnStart", 1));
    StartScene();
    EXPECT_EQ(GameStatManager::Instance()->curGameState, enGameState::TUTORIAL);
}

// With an empty store the getters show their defaults. No policy has been accepted, so there is no
// saved day either.
TEST_F(SceneStartTest, FirstLaunchProfileDefaults) {
    StartScene();
    EXPECT_EQ(profile->SkinIndex(), 0);
    EXPECT_EQ(profile->PlayerName(), "You");
    EXPECT_EQ(profile->SaveDay(), 0);
    EXPECT_EQ(profile->FirstDay(), 1);
    EXPECT_EQ(profile->names.size(), 29u);
}

// A nickname written by hand or by an older build is read as a name field would hold it, with
// one log line, and the store keeps what it has until the next name is stored.
TEST_F(SceneStartTest, ABadStoredNicknameIsReadCleanWithOneLogLine) {
    // Longer than the nickname limit, so the last case must come back cut to exactly that many
    // characters.
    const std::string longName(70, 'n');
    // The byte FF and a C3 with nothing after it are not valid UTF-8 and are dropped. Of the
    // escape sequence only the control bytes go, while its printable rest stays. That literal is
    // split before Ann because A is a hex digit and would be read as part of the escape before it.
    const struct {
        std::string stored;
        std::string read;
    } cases[] = {
        {"Ann", "Ann"},
        {"An\xFFn\xC3", "Ann"},
        {"\xE2\x80\xAEnnA\n", "nnA"},
        {"\x1B[2J\x07"
         "Ann",
         "[2JAnn"},
        {longName, std::string(DataContainer::MAX_NICKNAME_CHARACTERS, 'n')},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Store().SetString("PlayerName", c.stored));
        // Capturing has to begin before the scene start, since the line is logged while the name
        // is read.
        eng::LogCapture log;
        StartScene();
        EXPECT_EQ(profile->PlayerName(), c.read);
        EXPECT_EQ(log.Count("the stored nickname"), c.stored == c.read ? 0u : 1u) << c.read;
        EXPECT_EQ(Store().GetString("PlayerName", ""), c.stored) << "reading writes nothing";
    }
}

using KeyStoreTest = CoreFixture;

TEST_F(KeyStoreTest, KeysCarryThePrefixAndBarringDropsOnlyWrites) {
    auto* store = world->CreateObject("Save")->AddComponent<SaveManager>();
    SaveManager::SetKey("BestScore", int32_t{3});
    EXPECT_EQ(Store().GetInt("BestScore", 0), 3) << "no prefix: the bare name";
    // The prefix is joined to the key as it stands, dot included. From here on the static calls
    // address throng.BestScore and no longer the bare key written above.
    store->nameProject = "throng.";
    SaveManager::SetKey("BestScore", int32_t{4});
    SaveManager::SetKey("PlayerName", std::string("Ann"));
    SaveManager::SetKey("Volume", 0.5f);
    SaveManager::SetKey("Ratio", 0.5);  // a double is no stored kind
    EXPECT_EQ(Store().GetInt("throng.BestScore", 0), 4);
    EXPECT_EQ(SaveManager::GetKey("PlayerName", "You"), "Ann");
    EXPECT_FLOAT_EQ(SaveManager::GetKey("Volume", 0.0f), 0.5f);
    EXPECT_FALSE(SaveManager::HasKey("Ratio"));

    // Barring affects SetKey alone: the 99 is dropped and 4 stays readable.
    store->isBanSave = true;
    SaveManager::SetKey("BestScore", int32_t{99});
    EXPECT_EQ(SaveManager::GetKey("BestScore", int32_t{0}), 4) << "reads keep seeing the stored value";
    SaveManager::DeleteKey("BestScore");
    EXPECT_FALSE(SaveManager::HasKey("BestScore")) << "deleting acts while barred";
}

TEST_F(KeyStoreTest, ASecondStoreDestroysItsObjectAndTheFirstKeepsItsPrefix) {
    world->RegisterScene(
        "match", [](eng::World& w) { w.CreateObject("Save")->AddComponent<SaveManager>()->nameProject = "first."; });
    world->LoadScene("match");
    SaveManager* first = SaveManager::Instance();
    // The scene's builder runs again and adds a second store. It finds the first one still alive
    // and removes its own object, so the pointer taken before the reload stays valid.
    world->ReloadScene();
    EXPECT_EQ(world->FindAllOfType<SaveManager>(), std::vector<SaveManager*>{first});
    SaveManager::SetKey("CountGames", int32_t{1});
    EXPECT_TRUE(Store().HasKey("first.CountGames"));
}

TEST_F(KeyStoreTest, DeveloperOperationsReportInTheLog) {
    auto* store = world->CreateObject("Save")->AddComponent<SaveManager>();
    eng::LogCapture log;
    // The key is missing at first, then created, read as 7, deleted, and missing again for the
    // second delete. Each call adds one line to the log, and the order is compared too.
    store->EditorGetKey<int32_t>("Gold");
    store->EditorAddKey("Gold", int32_t{7});
    store->EditorGetKey<int32_t>("Gold");
    store->EditorDeleteKey("Gold");
    store->EditorDeleteKey("Gold");
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.message);
    // The Russian messages say that there is no such key, that the key was created and that it was
    // deleted.
    EXPECT_EQ(lines, (std::vector<std::string>{"Такого ключа не существует", "Ключ создан", "7", "Ключ удалён",
                                               "Такого ключа не существует"}));
}

using InvokeTest = CoreFixture;

TEST_F(InvokeTest, RunsOnTheNextFrameInRealTimeInDueOrder) {
    std::vector<std::string> calls;
    Instruments::Invoke([&] { calls.push_back("zero"); }, 0.0f);
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    world->Step(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"zero"});

    // A time scale of 0 stops game time, yet the delays must still run out, because they are
    // measured in real time.
    eng::Time::SetTimeScale(0.0f);
    // The longer delay is queued first, so the order of the results shows that the due time
    // decides. Ten frames of 0.1 s release the call due at 1 s, and ten more the one due at 2 s.
    Instruments::Invoke([&] { calls.push_back("two"); }, 2.0f);
    Instruments::Invoke([&] { calls.push_back("one"); }, 1.0f);
    world->RunFrames(10, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero", "one"}));
    world->RunFrames(10, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero", "one", "two"}));
}

TEST_F(InvokeTest, APendingCallNeverRunsAfterASceneReload) {
    world->RegisterScene("match", [](eng::World& w) { w.CreateObject("Tools")->AddComponent<Instruments>(); });
    world->LoadScene("match");
    bool ran = false;
    Instruments::Invoke([&] { ran = true; }, 0.5f);
    world->ReloadScene();
    // Six seconds pass, far more than the delay of 0.5 s, so a call that had survived the reload
    // would have run by now.
    world->RunFrames(60, 0.1f);
    EXPECT_FALSE(ran);
}

}  // namespace

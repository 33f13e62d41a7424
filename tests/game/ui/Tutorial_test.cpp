/*
 * Runs the tutorial on a scripted animator whose clip events call back into it, and checks which
 * player input moves it to the next step. The fixture builds the tutorial, its animator and its
 * stage objects before the scene starts; Start() then opens the menu and lets the match manager
 * begin. RunInto() brings the animator to a chosen moment of a step, the test feeds input there,
 * and the animator's state shows whether a "Next" was fired. Moments matter, because the same
 * input is ignored before a step's awaiting event and accepted after it.
 */
#include <functional>
#include <string>

#include "ScreensFixture.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/SkeletalFactory.h"
#include "game/ui/Tutorial.h"

namespace {

using game::enGameState;
using Names = std::set<std::string>;

// A tutor with the two animations the tutorial plays.
constexpr std::string_view TALKER = R"({"name": "talker", "armatures": [{
  "name": "DragonBoy", "bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default", "slots": []}],
  "animations": [{"name": "stand", "duration": 1, "playTimes": 0},
                 {"name": "newAnimation", "duration": 1, "playTimes": 0},
                 {"name": "newAnimation_3", "duration": 1, "playTimes": 1}]}]})";

// A short sequence of one-second steps, each calling back at its middle: a talk that awaits a
// tap, a name step whose awaiting flag comes 0.4 s after its edit access, a last step, a goodbye
// that ends the tutorial, and a state only a second "Next" would reach.
eng::AnimatorControllerPtr Steps() {
    eng::AnimatorControllerBuilder b("tutorial");
    b.Trigger("Next");
    // No clip and no events: the animator rests here until the first "Next", so staying in
    // "Waiting" shows that none was fired.
    b.State("Waiting");
    b.State("Talk", eng::AnimationClip::Once("talk", 1.0f))
        .Event(0.0f, "SetDialogueText", 1)
        .Event(0.5f, "SetStrtAnim");
    // The gap between 0.2 s and 0.6 s leaves room to edit the name at 0.4 s, when the field is
    // open but the step does not yet await an edit.
    b.State("Name", eng::AnimationClip::Once("name", 1.0f))
        .Event(0.0f, "SetDialogueText", 2)
        .Event(0.2f, "ChangeInputFieldAccess")
        .Event(0.6f, "ApplyClick");
    // Both events sit at 0.5 s, so a tap at 0.6 s finds the two of them done.
    b.State("Last", eng::AnimationClip::Once("last", 1.0f))
        .Event(0.0f, "SetDialogueText", 9)  // no such line in the table
        .Event(0.5f, "PastClick")
        .Event(0.5f, "ApplyClick");
    // EndTutor fires "Next" itself, so this step is left without any input.
    b.State("Bye", eng::AnimationClip::Once("bye", 1.0f)).Event(0.5f, "EndTutor");
    b.State("After");
    const char* order[] = {"Waiting", "Talk", "Name", "Last", "Bye", "After"};
    // Six names give five links, the last being "Bye" to "After". Each link takes one "Next", so a
    // surplus one shows up as a step too far.
    for (int i = 0; i + 1 < 6; ++i) b.Transition(order[i], order[i + 1]).WhenTrigger("Next");
    return b.Build().Value();
}

class TutorialTest : public ScreensFixture {
public:
    // The language is forced to "en" so that the expected texts are the English ones ("Hello" for
    // "Tutor1"), whatever the machine's own language is.
    void BeforeTheSceneIsMade() override {
        eng::SystemLanguage::SetOverride("en");
        world->FindFirstOfType<game::LocalizationBase>()->elements.push_back({"Tutor1", "Привет", "Hello"});
        world->FindFirstOfType<game::LocalizationBase>()->elements.push_back({"Tutor2", "Имя", "Your name"});
        eng::SceneObject* holder = world->CreateObject("Tutorial");
        steps = holder->AddComponent<eng::Animator>(Steps());
        tutorial = holder->AddComponent<game::Tutorial>();
        tutorial->tutorialObjects = Off("TutorialObjects");
        tutorial->dialoguePanel = Off("Speech");
        line = world->CreateObject("Text", &tutorial->dialoguePanel->transform)->AddComponent<eng::Text>();
        tutorial->hand = Off("Hand");
        // Made active, unlike the objects from Off(), so finding it inactive at the end shows that
        // the tutorial switched it off.
        tutorial->zombiTutorCamera = world->CreateObject("TutorCamera");
        eng::SkeletalFactory& factory = eng::SkeletalFactory::Of(*world);
        ASSERT_TRUE(factory.ParseData(TALKER, "talker.json").Ok());
        tutorial->armatureComponent = factory.BuildArmature("DragonBoy", "talker").Value();
        // Match manager, screens and menu must share this one tutorial: the first starts it, and
        // the buttons that Taps() presses belong to the other two.
        match->tutorial.Set(tutorial);
        ui->tutor = tutorial;
        menu->tutor = tutorial;
        // Edit() reaches the tutorial only through this listener; it changes the field's text and
        // never calls the tutorial itself.
        menu->inputField->onValueChanged.AddListener([this](const std::string& s) { tutorial->InputFieldChanged(s); });
    }
    // The language override is static state that would outlast the test, so it is cleared once the
    // fixture is done with it.
    void TearDown() override {
        ScreensFixture::TearDown();
        eng::SystemLanguage::SetOverride(std::nullopt);
    }
    // Starting inactive makes a later ActiveSelf() proof that the tutorial switched the object on.
    eng::SceneObject* Off(const char* name) {
        eng::SceneObject* o = world->CreateObject(name);
        o->SetActive(false);
        return o;
    }

    // The scene starts (the menu's buttons are bound) on the menu, then the match manager starts
    // the tutorial.
    void Start() {
        world->Step(FRAME);
        ui->ShowMenu();
        match->StartTutorial();
    }
    // Runs to SECONDS into the step STEP, which must be reached by then.
    void RunInto(const char* step, float seconds) {
        // Gives up after 600 frames and names the state it is stuck in. SECONDS count from the
        // moment of the call if the step is already reached, so they add to the time spent in it.
        // A failed assertion leaves only this helper; the test itself runs on.
        for (int f = 0; f < 600 && !steps->IsInState(step); ++f) world->Step(FRAME);
        ASSERT_TRUE(steps->IsInState(step)) << steps->CurrentStateName();
        Run(seconds);
    }
    // Appending a letter makes the new text differ from the old one, so there is a real change to
    // report each time.
    void Edit() { ASSERT_TRUE(menu->inputField->SetText(menu->inputField->GetText() + "a").Ok()); }
    const std::string& Playing() const { return tutorial->armatureComponent->Current()->Name(); }

    // Every input that the tutorial hears, by what a player does.
    struct Input {
        const char* what;
        // Takes the fixture as an argument instead of holding its pointers, because the first test
        // rebuilds the fixture between inputs.
        std::function<void(TutorialTest&)> act;
    };
    // The first entry calls the tutorial directly; the other six go through a button's click
    // event, and so also run whatever else is bound to that button.
    static std::vector<Input> Taps() {
        return {{"tap", [](TutorialTest& t) { t.tutorial->OnPointerClick({}); }},
                {"start", [](TutorialTest& t) { t.menu->startButton->onClick.Invoke(); }},
                {"solo", [](TutorialTest& t) { t.menu->startSolo->onClick.Invoke(); }},
                {"shop", [](TutorialTest& t) { t.ui->shopButton->onClick.Invoke(); }},
                {"roulette", [](TutorialTest& t) { t.ui->rouleteButton->onClick.Invoke(); }},
                {"privacy", [](TutorialTest& t) { t.ui->privacyPolicyButton->onClick.Invoke(); }},
                {"more games", [](TutorialTest& t) { t.ui->moreGamesButton->onClick.Invoke(); }}};
    }

    // These point into the current world and are set anew by BeforeTheSceneIsMade(), so don't keep
    // copies across a TearDown().
    eng::Animator* steps = nullptr;
    game::Tutorial* tutorial = nullptr;
    eng::Text* line = nullptr;
};

TEST_F(TutorialTest, EveryTapAndTutorialButtonAdvancesOnlyOnceAStepAwaitsIt) {
    for (const Input& input : Taps()) {
        // Each input needs a tutorial at its first step. The first TearDown() here undoes the
        // framework's own SetUp(), and the framework's final TearDown() pairs with the last
        // SetUp() of the loop.
        TearDown();
        SetUp();
        Start();
        EXPECT_EQ(stats->curGameState, enGameState::TUTORIAL) << input.what;
        EXPECT_TRUE(tutorial->tutorialObjects->ActiveSelf()) << input.what;
        RunInto("Talk", 0.25f);  // before its SetStrtAnim
        input.act(*this);
        // Now at about 0.75 s, past the event at 0.5 s: the step awaits a tap, and the early one
        // must not have been saved up for it.
        Run(0.5f);
        EXPECT_TRUE(steps->IsInState("Talk")) << input.what << ": a tap between callbacks moved on";
        EXPECT_EQ(line->text, "Hello") << input.what;
        EXPECT_TRUE(tutorial->dialoguePanel->ActiveSelf()) << input.what;
        EXPECT_EQ(Playing(), "newAnimation") << input.what;
        // The same input again, this time while the step awaits it.
        input.act(*this);
        Run(0.1f);
        EXPECT_TRUE(steps->IsInState("Name")) << input.what;
        // The tutorial's buttons open nothing and start nothing while it runs.
        EXPECT_EQ(stats->curGameState, enGameState::TUTORIAL) << input.what;
        EXPECT_EQ(Shown(), Names{"Menu"}) << input.what;
        EXPECT_TRUE(opened.Opened().empty()) << input.what;
    }
}

TEST_F(TutorialTest, WhileANameEditIsAwaitedOnlyAnEditAdvancesAndOnlyOnceAwaited) {
    Start();
    RunInto("Talk", 0.6f);
    tutorial->OnPointerClick({});
    RunInto("Name", 0.4f);  // edit access given, awaiting flag not yet
    Edit();
    // From 0.4 s to about 0.7 s, past the awaiting event at 0.6 s. The early edit must not count
    // afterwards.
    Run(0.3f);
    ASSERT_TRUE(steps->IsInState("Name")) << "an edit before the step awaits one moved on";
    EXPECT_TRUE(tutorial->AwaitsNameEdit());
    for (const Input& input : Taps()) input.act(*this);
    Run(0.2f);
    EXPECT_TRUE(steps->IsInState("Name")) << "a tap or a button moved on while a name was awaited";
    Edit();
    Run(0.1f);
    EXPECT_TRUE(steps->IsInState("Last"));
    EXPECT_FALSE(tutorial->AwaitsNameEdit());
}

TEST_F(TutorialTest, TheLastAdvancePlaysTheGoodbyeAndFiresNextOnceThenTheTutorialEndsPassed) {
    Start();
    RunInto("Talk", 0.6f);
    tutorial->OnPointerClick({});
    RunInto("Name", 0.7f);
    Edit();
    RunInto("Last", 0.6f);
    EXPECT_EQ(line->text, "") << "a missing line leaves the speech empty";
    // The goodbye animation is checked before another frame runs, so the tap itself has to start
    // it.
    tutorial->OnPointerClick({});
    EXPECT_EQ(Playing(), "newAnimation_3");
    Run(0.2f);
    EXPECT_TRUE(steps->IsInState("Bye")) << steps->CurrentStateName();
    // "Bye" does have a way on to "After", so a "Next" fired by one of these inputs would show as
    // a change of state.
    for (const Input& input : Taps()) input.act(*this);
    Edit();
    Run(0.2f);
    EXPECT_TRUE(steps->IsInState("Bye")) << "input after the last advance moved on";
    EXPECT_EQ(eng::PlatformPreferences().GetInt("PassedTutorial", 0), 0);

    // About 0.7 s since the tap, past the event at 0.5 s; the checks above ran at about 0.4 s,
    // before it, when nothing was stored yet.
    Run(0.3f);  // EndTutor
    Run(0.1f);
    EXPECT_TRUE(steps->IsInState("After")) << "EndTutor fires Next";
    EXPECT_EQ(eng::PlatformPreferences().GetInt("PassedTutorial", 0), 1);
    EXPECT_EQ(stats->curGameState, enGameState::MENU);
    EXPECT_FALSE(tutorial->tutorialObjects->ActiveSelf());
    EXPECT_FALSE(tutorial->zombiTutorCamera->ActiveSelf());
    EXPECT_FALSE(tutorial->armatureComponent->Object().ActiveSelf());
    EXPECT_FALSE(tutorial->IsRunning());
}

TEST_F(TutorialTest, StopingAllOnATutorialNeverStartedStillStoresItPassedAndGoesToTheMenu) {
    world->Step(FRAME);
    // Any state but MENU will do here, so that the return to the menu shows as a change.
    stats->curGameState = enGameState::SHOP;
    tutorial->StopingAll();
    Run(0.5f);
    EXPECT_EQ(eng::PlatformPreferences().GetInt("PassedTutorial", 0), 1);
    EXPECT_EQ(match->TutorialIsPassed(), 1);
    EXPECT_EQ(stats->curGameState, enGameState::MENU);
    EXPECT_FALSE(tutorial->zombiTutorCamera->ActiveSelf());
    EXPECT_FALSE(tutorial->armatureComponent->Object().ActiveSelf());
    EXPECT_TRUE(steps->IsInState("Waiting")) << "StopingAll fires no Next";
    // A tutorial stopped before it ran takes no input.
    tutorial->OnPointerClick({});
    Run(0.2f);
    EXPECT_TRUE(steps->IsInState("Waiting"));
}

TEST_F(TutorialTest, TheSoloButtonDuringTheTutorialAdvancesItButStartsNoMatch) {
    int started = 0;
    game::GameEventManager::Instance()->startGame().AddListener([&started] { ++started; });
    Start();
    RunInto("Talk", 0.6f);
    menu->startSolo->onClick.Invoke();
    Run(4.0f);  // longer than a classic start's loading bar
    // One tap took it from "Talk" to "Name". There it stays through the 4 s, although the clip
    // lasts only one, because leaving a step takes a "Next" and this one awaits an edit.
    EXPECT_TRUE(steps->IsInState("Name"));
    EXPECT_EQ(started, 0);
    EXPECT_EQ(stats->curGameState, enGameState::TUTORIAL);
    EXPECT_EQ(Shown(), Names{"Menu"});
}

}  // namespace

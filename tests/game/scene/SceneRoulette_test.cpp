// The roulette as the game's own scene builds it from the screens' data: taps through the event
// system, the prize found by the ray cast at the screen's centre, the stand's models.
#include <memory>

#include <gtest/gtest.h>

#include "engine/ads/FakeAdNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/control/JoysticController.h"
#include "game/core/DataContainer.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"
#include "game/crowd/Team.h"
#include "game/meta/Roulete.h"
#include "game/scene/MatchScene.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshStore.h"

namespace {

// Every step in these tests lasts this long, so frame counts read as time: 30 frames are half a
// second of play, and the 1200 frames RunUntil allows by default are 20 seconds.
constexpr float FRAME = 1.0f / 60.0f;
const std::string CITY = THRONG_DATA_DIR "/city.json";

class SceneRoulette : public ::testing::Test {
protected:
    // The store, the ad network and the language are all in place before the scene is loaded, so
    // nothing in it starts with other settings. A fatal failure here makes gtest skip the test
    // body, but TearDown still runs.
    void SetUp() override {
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        store->AsReturningPlayer("Throng");   // the menu, not the first start's privacy prompt
        network.SetShowResult(std::nullopt);  // a video plays until the test ends it
        eng::ads::SetNetwork(&network);
        // A static outlives the world of the test before, so it is cleared before a new scene is
        // built.
        game::JoysticController::Instance = nullptr;
        // The tests compare button labels with English strings, so the language must not depend on
        // the machine they run on.
        eng::SystemLanguage::SetOverride("en");
        world = std::make_unique<eng::World>();
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        ASSERT_EQ(game::LoadMatchScene(*world, CITY).ErrorMessage(), "");
        world->RunFrames(30, FRAME);
        roulette = game::UIManager::Instance()->rouletePanel->GetComponent<game::Roulete>();
        ASSERT_NE(roulette, nullptr);
    }
    // The world goes first, while the network and the store it ran with still exist. The network
    // is a member of this fixture, so its registered pointer has to be taken back before the
    // fixture is destroyed.
    void TearDown() override {
        world.reset();
        eng::ads::SetNetwork(nullptr);
        store.reset();
        eng::SystemLanguage::SetOverride(std::nullopt);
    }

    // Press and release are queued together and handled by a single step. Both carry pointer id 3,
    // so they belong to one finger. The assertion comes first because a hidden button could not
    // take the tap; when it fails it leaves only this helper, not the calling test.
    void Tap(const eng::Ref<eng::Button>& button) {
        ASSERT_TRUE(button && button->Object().ActiveInHierarchy());
        const eng::RectFrame frame = button->Object().GetComponent<eng::RectTransform>()->Frame();
        const glm::vec2 middle = frame.Point((frame.Min() + frame.Max()) * 0.5f);
        eng::Input::PushPointer({eng::enPointerPhase::DOWN, 3, middle});
        eng::Input::PushPointer({eng::enPointerPhase::UP, 3, middle});
        world->Step(FRAME);
    }
    // The condition is checked before each step, so one that already holds costs no frame, and
    // once more after the loop, so a change made by the last allowed step still counts.
    bool RunUntil(const std::function<bool()>& done, int frames = 1200) {
        for (int f = 0; f < frames && !done(); ++f) world->Step(FRAME);
        return done();
    }
    // Which of the stand's models are drawn.
    std::vector<bool> Drawn() const {
        std::vector<bool> drawn;
        eng::Transform& rigs = game::UIManager::Instance()->camerasObject->transform;
        // The position in the result is the rig's child index, which the tests compare with skin
        // numbers.
        for (int i = 0; i < rigs.ChildCount(); ++i) {
            const eng::Transform* mesh = rigs.GetChild(i)->Find("Mesh");
            // Both checks are needed: an active object may have its character component switched
            // off, and an enabled component may sit under an inactive parent.
            drawn.push_back(mesh->Object().ActiveInHierarchy() &&
                            mesh->Object().GetComponent<eng::SkinnedCharacter>()->Enabled());
        }
        return drawn;
    }
    // Taps OK on the ad flow's result panel once it has come in.
    void CloseAdResult(const eng::Ref<eng::Animator>& panel) {
        // A normalized time of 1 means the Show clip has played through, so OK is not tapped while
        // the panel is still moving.
        ASSERT_TRUE(RunUntil([&] { return panel->IsInState("Show") && panel->NormalizedTime() >= 1.0f; }));
        eng::SceneObject* ok = game::AdsManager::Part(*panel, "OK");
        ASSERT_NE(ok, nullptr);
        Tap(ok->GetComponent<eng::Button>());
        world->RunFrames(30, FRAME);
    }
    // Grants one spin first, so the start button spins without a video. The order is start, half a
    // second of spinning, choose, then a wait until the reward's Next button is active; the tests
    // read the prize from skinNumber after that.
    void SpinFree() {
        game::DataContainer::Instance()->SetAcceptRoulete(1);
        game::UIManager::Instance()->ShowRoulete();
        world->RunFrames(30, FRAME);  // the panel comes in
        Tap(roulette->startRouletButton);
        world->RunFrames(30, FRAME);
        Tap(roulette->chooseButton);
        ASSERT_TRUE(RunUntil([this] { return roulette->rewardButtonNext->Object().ActiveInHierarchy(); }));
        world->Step(FRAME);
    }

    // Declared before the world, so it is also destroyed after it.
    eng::ads::FakeAdNetwork network;
    std::unique_ptr<testsupport::FreshStore> store;
    std::unique_ptr<eng::World> world;
    // Points into the world's scene and owns nothing: it is valid only until TearDown resets the
    // world.
    game::Roulete* roulette = nullptr;
};

TEST_F(SceneRoulette, TheSlotUnderTheFrameIsWonAndItsModelAloneDancesOnTheReward) {
    SpinFree();
    const int prize = roulette->skinNumber;
    EXPECT_TRUE(game::SaveManager::HasKey("Item" + std::to_string(prize))) << "the ray cast at the centre found a slot";
    std::vector<bool> expected(Drawn().size(), false);
    // The prize number doubles as the rig's index: with four rigs, a prize of 2 expects false,
    // false, true, false.
    expected[static_cast<std::size_t>(prize)] = true;
    EXPECT_EQ(Drawn(), expected) << "every rig draws into one picture: only the prize may show";

    Tap(roulette->rewardButtonNext);
    EXPECT_TRUE(game::UIManager::Instance()->menuPanel->ActiveSelf());
    world->Step(FRAME);
    std::vector<bool> equipped(Drawn().size(), false);
    // Leaving by Next keeps the prize without putting it on, so the stand goes back to skin 0,
    // which is still the one worn.
    equipped[0] = true;
    EXPECT_EQ(Drawn(), equipped) << "the menu shows the skin worn, not the prize";
}

TEST_F(SceneRoulette, PlayStartsAClassicMatchInThePrizeThatEndsOnItsTimeOutScreen) {
    SpinFree();
    const int prize = roulette->skinNumber;
    Tap(roulette->playButton);
    // 600 frames give the match 10 seconds to begin. Unlike Next, Play also equips the prize,
    // which the checks below follow from the stored index to the player's mesh.
    ASSERT_TRUE(
        RunUntil([] { return game::GameStatManager::Instance()->curGameState == game::enGameState::GAME; }, 600));
    EXPECT_EQ(game::DataContainer::Instance()->SkinIndex(), prize);
    game::GameManager* match = game::GameManager::Instance();
    EXPECT_EQ(match->playerMesh->skin, match->playerTeam->teamMesh);
    // The match is brought to its end by hand: the invulnerability is cleared in both its timer
    // and its flag, and the clock is left with 0.05 seconds, about three frames.
    match->invulnerabilityTime = 0.0f;
    match->invulnerbability = false;
    match->timerMinuts = 0.0f;
    match->timerSeconds = 0.05f;
    ASSERT_TRUE(
        RunUntil([] { return game::GameStatManager::Instance()->curGameState == game::enGameState::TIME_OUT; }));
    // The state changes first; one more frame is run before the panel is checked.
    world->Step(FRAME);
    EXPECT_TRUE(game::UIManager::Instance()->TimeOutPanel->ActiveSelf()) << "the match has its end screen";
}

// The start button without a free spin and the reward's Again both go through the ad flow: only
// a video watched to the end spins.
TEST_F(SceneRoulette, AVideoWatchedToTheEndPaysForASpinAndASkippedOneForNothing) {
    game::UIManager::Instance()->ShowRoulete();
    world->RunFrames(30, FRAME);
    ASSERT_EQ(roulette->startButtonText->text, "Spin for a video");
    Tap(roulette->startRouletButton);
    // SetUp left the show result unset, so the video keeps playing until Finish is called, and the
    // test decides how it ends.
    ASSERT_TRUE(RunUntil([this] { return network.VideoPlaying(); }));
    network.Finish(eng::ads::enShowResult::SKIPPED);
    CloseAdResult(game::AdsManager::Instance()->panelNoFinish);
    // A skipped video must leave the wheel still and the start button with its offer, so that the
    // player can try again from the same panel.
    EXPECT_FALSE(roulette->rouletIsMovel);
    EXPECT_TRUE(roulette->startRouletButton->Object().ActiveSelf());
    EXPECT_EQ(roulette->startButtonText->text, "Spin for a video");

    Tap(roulette->startRouletButton);
    ASSERT_TRUE(RunUntil([this] { return network.VideoPlaying(); }));
    network.Finish(eng::ads::enShowResult::FINISHED);
    // Checked with no frame run since Finish, so the spin has to start within that call, before
    // the result panel is closed.
    EXPECT_TRUE(roulette->rouletIsMovel);
    CloseAdResult(game::AdsManager::Instance()->panelFinish);
    EXPECT_EQ(game::DataContainer::Instance()->AcceptRoulete(), 0) << "the paid spin is used up";

    Tap(roulette->chooseButton);
    ASSERT_TRUE(RunUntil([this] { return roulette->rewardButtonNext->Object().ActiveInHierarchy(); }));
    Tap(roulette->againButton);
    ASSERT_TRUE(RunUntil([this] { return network.VideoPlaying(); }));
    network.Finish(eng::ads::enShowResult::FINISHED);
    // After Again, a finished video leads back to the wheel with the label for a spin already paid
    // for; here the player still has to press start.
    EXPECT_TRUE(roulette->parentPanel->ActiveSelf());
    EXPECT_EQ(roulette->startButtonText->text, "Spin!");
    EXPECT_FALSE(roulette->rewardPanel->ActiveSelf());
}

}  // namespace

/*
 * Clicks the buttons of small scenes built in code and checks what is left in the preferences
 * store and how often the scene was loaded. The fixture's scene callback counts its runs, so a
 * reload shows up as a higher count. An invoked click is followed by a world step before the count
 * is read. The last test needs no fixture: it stops scaled time and checks a delay that runs on
 * real time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UtilitieRestart.h"
#include "tests/support/FreshStore.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A scene of one button per utility, counting its loads.
class RestartButtons : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        world = std::make_unique<eng::World>();
        // The callback runs again on each load, so loads is 1 when SetUp ends, 2 after one click
        // that reloads and 3 after the next.
        world->RegisterScene("buttons", [this](eng::World& w) {
            ++loads;
            w.CreateObject("Restart")->AddComponent<eng::Button>();
            w.FindRootByName("Restart")->AddComponent<game::UtilitieRestart>();
            w.CreateObject("Reset")->AddComponent<eng::Button>();
            w.FindRootByName("Reset")->AddComponent<game::ButtonReset>();
        });
        world->LoadScene("buttons");
        world->Step(FRAME);
    }
    void TearDown() override {
        // The time scale is global and would carry over into the next test. The world goes before
        // the store, so its components do not outlive it.
        eng::Time::SetTimeScale(1.0f);
        world.reset();
        store.reset();
    }
    void Click(const char* name) {
        // Looks the button up by name at each click, since a reload builds new objects.
        world->FindRootByName(name)->GetComponent<eng::Button>()->onClick.Invoke();
        world->Step(FRAME);
    }

    std::unique_ptr<testsupport::FreshStore> store;
    std::unique_ptr<eng::World> world;
    int loads = 0;
};

TEST_F(RestartButtons, RestartReloadsKeepingTheStoreAndResetEmptiesIt) {
    ASSERT_TRUE(eng::PlatformPreferences().SetInt("OtherGameKey", 3));
    ASSERT_TRUE(eng::PlatformPreferences().SetInt("ThrongBestScore", 40));
    Click("Restart");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(eng::PlatformPreferences().GetInt("ThrongBestScore", 0), 40);
    world->Step(FRAME);  // the new scene's buttons are bound when it starts
    Click("Reset");
    EXPECT_EQ(loads, 3);
    EXPECT_FALSE(eng::PlatformPreferences().HasKey("ThrongBestScore"));
    EXPECT_FALSE(eng::PlatformPreferences().HasKey("OtherGameKey")) << "every key, whatever its prefix";
}

TEST_F(RestartButtons, TheFreeSpinButtonStoresItsSpinAndReloadsInAnyState) {
    int spins = 0;
    // The callback holds spins by reference, so this scene may be loaded only while the test body
    // runs.
    world->RegisterScene("spin", [&spins](eng::World& w) {
        ++spins;
        auto* ui = w.CreateObject("UI")->AddComponent<game::UIManager>();
        w.CreateObject("Stats")->AddComponent<game::GameStatManager>();
        w.CreateObject("Match")->AddComponent<game::GameManager>();
        ui->freeSpin = w.CreateObject("FreeSpin")->AddComponent<eng::Button>();
    });
    world->LoadScene("spin");
    world->Step(FRAME);
    game::GameStatManager::Instance()->curGameState = game::enGameState::TUTORIAL;
    game::UIManager::Instance()->freeSpin->onClick.Invoke();
    world->Step(FRAME);
    EXPECT_EQ(spins, 2) << "reloaded, even in the tutorial";
    EXPECT_EQ(game::GameManager::Instance()->FreeSpin(), 1) << "read back by the new scene";
}

TEST(HideInformationComponent, HidesHalfASecondOfRealTimeLater) {
    eng::World world;
    eng::SceneObject* panel = world.CreateObject("Notice");
    auto* animator = panel->AddComponent<eng::Animator>(
        eng::AnimatorControllerBuilder("notice").Bool("Show").State("Idle").Build().Value());
    auto* hider = panel->AddComponent<game::HideInformationComponent>();
    world.Step(FRAME);
    animator->SetBool("Show", true);
    eng::Time::SetTimeScale(0.0f);
    hider->Hide();
    // At 60 frames a second, 27 frames are 0.45 s and the bool still holds; 5 more make 32 frames,
    // about 0.53 s, past the half second.
    world.RunFrames(27, FRAME);
    EXPECT_TRUE(animator->GetBool("Show"));
    world.RunFrames(5, FRAME);
    EXPECT_FALSE(animator->GetBool("Show"));
    eng::Time::SetTimeScale(1.0f);
}

}  // namespace

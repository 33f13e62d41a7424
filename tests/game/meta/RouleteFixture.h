/*
 * Builds a whole roulette scene in code for each test and gives helpers to play it. SetUp opens
 * the store and writes the owned skins, wires the scene inside one batch, leaves the roulette
 * panel off and runs two frames. From there a test goes through Open, the start button, the stop
 * button and the reward panel, with RunUntil stepping frames in between. No video plays and no
 * match starts: the roulette's two callbacks only record the requests, and FinishVideo runs the
 * stored action.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/platform/Random.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"
#include "game/crowd/Team.h"
#include "game/meta/Roulete.h"
#include "game/ui/Instruments.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/PanSettings.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshStore.h"
#include "tests/support/WorldFixture.h"

// The roulette on a small scene built in code: a 1080 × 1920 canvas with the roulette panel (a
// strip of twelve slots 260 units apart, one of them under the centre, the start, stop and menu
// buttons, the reward panel with Next, Play and Again), the screens, the profile with SKINS skins,
// a stand of one rig per skin, and a store of the test's own. Videos are asked of a recorder:
// Finish the last one to run its action.
class RouleteFixture : public testsupport::WorldFixture {
public:
    static constexpr int SKINS = 5;
    static constexpr int SLOTS = 12;
    static constexpr float SLOT = 260.0f;
    static constexpr float SPEED = 400.0f;

    void SetUp() override {
        WorldFixture::SetUp();
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        ASSERT_TRUE(store->Opened());
        eng::Time::SetTimeScale(1.0f);
        // A fixed seed gives each run of a test the same random draws.
        eng::Random::InitState(11);
        // ownedBefore must be filled before SetUp, which gtest calls ahead of the test body; a
        // test that fills it in its body has to tear down and set up again.
        for (const std::string& key : ownedBefore) game::SaveManager::SetKey(key, int32_t{1});
        eng::UiService::Of(*world).SetScreenSize({1080.0f, 1920.0f});

        world->BeginBatch();
        world->CreateObject("Texts")->AddComponent<game::LocalizationBase>()->elements = {
            {"Select", "Выбрать", "Select"}, {"Open", "Открыть", "Open"}};
        ui = world->CreateObject("UI")->AddComponent<game::UIManager>();
        world->CreateObject("Stats")->AddComponent<game::GameStatManager>();
        world->CreateObject("Events")->AddComponent<game::GameEventManager>();
        world->CreateObject("Match")->AddComponent<game::GameManager>()->screens.Set(ui);
        profile = world->CreateObject("Profile")->AddComponent<game::DataContainer>();
        for (int i = 0; i < SKINS; ++i) {
            // Each skin gets its own handle and colour, so a picture or a body can be traced back
            // to a skin: skin 3 has icon 103 and red 0.3.
            profile->icons.push_back(eng::TextureHandle{static_cast<uint32_t>(100 + i)});
            profile->presets.push_back({i, glm::vec4(0.1f * static_cast<float>(i), 1.0f, 1.0f, 1.0f)});
        }
        world->CreateObject("Instruments")->AddComponent<game::Instruments>();
        team = world->CreateObject("PlayerLeader")->AddComponent<game::Team>();
        body = world->CreateObject("PlayerGFX")->AddComponent<eng::SkinnedCharacter>();

        canvas = world->CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        ui->menuPanel = Stretched("Menu", canvas);
        ui->rouletePanel = Stretched("Roulette", canvas);
        ui->rouleteButton = MakeButton("RouletteButton", ui->menuPanel.Get());
        roulette = ui->rouletePanel->AddComponent<game::Roulete>();
        roulette->moveSpeed = SPEED;
        // The roulette's offset, the slots' width and their spacing below all come from SLOT, so
        // they cannot drift apart.
        roulette->xOffset = SLOT;
        roulette->player = body;
        roulette->playerTeam = team;
        // The action is kept, not run, so the test decides when a video ends, or that it never
        // does.
        roulette->showRewardedVideo = [this](std::function<void()> afterVideo) {
            videos.push_back(std::move(afterVideo));
        };
        roulette->startMatch = [this] { ++matchesStarted; };

        eng::SceneObject* strip = Stretched("Strip", ui->rouletePanel.Get());
        roulette->parentPanel = strip;
        eng::SceneObject* holder = Stretched("Items", strip);
        for (int k = 0; k < SLOTS; ++k) {
            eng::SceneObject* slot = world->CreateObject("Slot", &holder->transform);
            auto* rect = slot->AddComponent<eng::RectTransform>();
            rect->SetFixed({0.5f, 0.5f}, {SLOT, SLOT});
            // Slot 4 lies at 0, the centre; slot 0 is at -1040 and slot 11 at 1820, so four slots
            // lie to the left and seven to the right.
            rect->anchoredPosition.x = static_cast<float>(k - 4) * SLOT;
            slot->AddComponent<eng::RawImage>();
            slot->AddComponent<game::PanSettings>();
            roulette->items.emplace_back(rect);
        }
        roulette->startRouletButton = MakeButton("Start", strip);
        roulette->startButtonText =
            world->CreateObject("Label", &roulette->startRouletButton->GetTransform())->AddComponent<eng::Text>();
        roulette->adsImg = world->CreateObject("Video", &roulette->startRouletButton->GetTransform());
        roulette->chooseButton = MakeButton("Stop", strip);
        roulette->menuButton = MakeButton("Back", strip);
        roulette->allOwnedNotice = world->CreateObject("AllOwned", &strip->transform);
        eng::SceneObject* reward = Stretched("Reward", ui->rouletePanel.Get());
        reward->SetActive(false);
        roulette->rewardPanel = reward;
        roulette->rewardRaw = world->CreateObject("Icon", &reward->transform)->AddComponent<eng::RawImage>();
        roulette->rewardRaw->raycastTarget = false;
        roulette->rewardButtonNext = MakeButton("Next", reward);
        // Starts hidden, so Tap fails on Next until the roulette itself shows it.
        roulette->rewardButtonNext->Object().SetActive(false);
        roulette->playButton = MakeButton("Play", reward);
        roulette->againButton = MakeButton("Again", reward);

        eng::SceneObject* stand = world->CreateObject("CamerasObject");
        for (int i = 0; i < SKINS; ++i) {
            // Child order is what ties a rig to its skin: Rig(i) takes child i, so nothing else
            // may be put on the stand ahead of the rigs.
            eng::SceneObject* rig = world->CreateObject("Rig" + std::to_string(i), &stand->transform);
            world->CreateObject("Mesh", &rig->transform)->AddComponent<eng::Animator>(StandController());
            rig->SetActive(false);
        }
        ui->camerasObject = stand;
        roulette->camerasObject = stand;
        // Switched off before the batch ends and the first frames run, so a test begins with the
        // roulette closed and Open is its way in.
        ui->rouletePanel->SetActive(false);
        world->EndBatch();
        Frames(2);
    }
    void TearDown() override {
        eng::Time::SetTimeScale(1.0f);
        WorldFixture::TearDown();
        store.reset();
    }

    static eng::AnimatorControllerPtr StandController() {
        // Built on the first call and then shared by the rigs of later scenes too.
        static const eng::AnimatorControllerPtr controller =
            eng::AnimatorControllerBuilder("stand").Bool("Show").State("Idle").Build().Value();
        return controller;
    }
    eng::SceneObject* Stretched(const char* name, eng::SceneObject* parent) {
        eng::SceneObject* o = world->CreateObject(name, &parent->transform);
        o->AddComponent<eng::RectTransform>()->SetStretch({0, 0}, {1, 1});
        return o;
    }
    eng::Button* MakeButton(const char* name, eng::SceneObject* parent) {
        eng::SceneObject* o = world->CreateObject(name, &parent->transform);
        // Each button gets the same place and size, so those under one parent lie on top of each
        // other; Tap invokes the button itself and needs no position on the screen.
        o->AddComponent<eng::RectTransform>()->SetFixed({0.5f, 0.1f}, {300, 160});
        return o->AddComponent<eng::Button>();
    }

    // The screens' way in: the daily grant, the free spin or the menu's button.
    void Open() { ui->ShowRoulete(); }
    static void Tap(const eng::Ref<eng::Button>& button) {
        // An ASSERT in a helper returns from the helper alone, so after a failed check the button
        // is not pressed but the calling test goes on.
        ASSERT_TRUE(button->Object().ActiveInHierarchy() && button->interactable) << button->Object().Name();
        button->onClick.Invoke();
    }
    void FinishVideo() {
        ASSERT_FALSE(videos.empty());
        // Taken off the list before it runs, because the action may ask for another video; that
        // push could otherwise move the function while it is running, and a later pop would drop
        // the new request.
        auto action = std::move(videos.back());
        videos.pop_back();
        action();
    }
    // Runs frames until DONE, at most SECONDS; false when it never came.
    bool RunUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        // Asks before each frame, so a condition that already holds costs no frame, and once more
        // after the last one.
        for (int f = 0; f < testsupport::FramesIn(seconds); ++f) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool Moving() const { return roulette->rouletIsMovel; }
    bool RewardShown() const { return roulette->rewardPanel->ActiveSelf(); }
    // A spin from the start button to the shown reward panel, stopped after HOLD seconds.
    void SpinToReward(float hold = 0.3f) {
        Tap(roulette->startRouletButton);
        Seconds(hold);
        Tap(roulette->chooseButton);
        ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    }
    // Only the presence of the key counts, whatever value it holds: skin 3 is owned once Item3
    // exists.
    static bool Owned(int skin) { return game::SaveManager::HasKey("Item" + std::to_string(skin)); }
    std::vector<int> SlotSkins() const {
        std::vector<int> skins;
        for (const auto& slot : roulette->items)
            skins.push_back(slot->Object().GetComponent<game::PanSettings>()->skinNumber);
        return skins;
    }
    // The rig of skin I: whether it is on and whether its model is shown.
    bool RigOn(int i) const { return Rig(i).ActiveSelf(); }
    bool ModelShown(int i) const {
        // Show is read from the Animator on the child named Mesh, so it can be false while the rig
        // itself is on.
        return Rig(i).transform.Find("Mesh")->Object().GetComponent<eng::Animator>()->GetBool("Show");
    }
    eng::SceneObject& Rig(int i) const { return ui->camerasObject->transform.GetChild(i)->Object(); }

    // Skins owned before the scene is made ("Item" keys); set before SetUp.
    std::vector<std::string> ownedBefore;
    std::unique_ptr<testsupport::FreshStore> store;
    game::UIManager* ui = nullptr;
    game::DataContainer* profile = nullptr;
    game::Team* team = nullptr;
    eng::SkinnedCharacter* body = nullptr;
    eng::SceneObject* canvas = nullptr;
    game::Roulete* roulette = nullptr;
    std::vector<std::function<void()>> videos;
    int matchesStarted = 0;
};

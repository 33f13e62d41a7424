#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/platform/AddressOpener.h"
#include "engine/platform/LocalClock.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"
#include "game/meta/PrivacyPolicyOnStart.h"
#include "game/meta/Rate.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshStore.h"
#include "tests/support/WorldFixture.h"

// Counts what the match manager asks of the tutorial.
class TutorSpy : public eng::Component, public game::ITutorSteps {
public:
    int started = 0;
    int stopped = 0;
    void StartTutor() override { ++started; }
    void StopingAll() override { ++stopped; }
    void HideTutor() override {}
};

// The prompts on a small scene built in code, in the scene's order: the key store (prefix
// "Throng"), the screens, the state holder, the match manager with a tutorial that only counts,
// the profile; the menu, win and roulette panels; the rate panel laid out as the prompt expects
// (child 0 holds the star row as its child 1, five stars drawn dim) and the privacy panel, made
// last. NextScene makes the scene again on the same store, as a restart does: keys stored and
// switches set before it are what that scene starts with.
class PromptsFixture : public testsupport::WorldFixture {
public:
    static constexpr const char* PREFIX = "Throng";
    static constexpr glm::vec4 DIM{0.3f, 0.3f, 0.4f, 1.0f};
    static constexpr int STARS = 5;
    using WorldFixture::Frames;

    void SetUp() override {
        WorldFixture::SetUp();
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        ASSERT_TRUE(store->Opened());
        eng::LocalClock::Set({.year = 2027, .month = 1, .day = 9});
        MakeScene();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        store.reset();
        eng::LocalClock::Reset();
    }

    void NextScene() {
        world.reset();
        world = std::make_unique<eng::World>();
        MakeScene();
    }
    // A stored key as the game keeps it, under the prefix.
    static int Stored(const std::string& key) {
        return eng::PlatformPreferences().GetInt(std::string(PREFIX) + key, -1);
    }
    static void Store(const std::string& key, int value) {
        ASSERT_TRUE(eng::PlatformPreferences().SetInt(std::string(PREFIX) + key, value));
    }
    bool On(const eng::Ref<eng::SceneObject>& panel) const { return panel && panel->ActiveSelf(); }
    eng::Button& Star(int i) const {
        return *rate->GetTransform().GetChild(0)->GetChild(1)->GetChild(i)->Object().GetComponent<eng::Button>();
    }
    glm::vec4 StarColour(int i) const { return Star(i).Object().GetComponent<eng::Image>()->Color(); }

    std::unique_ptr<testsupport::FreshStore> store;
    bool banSave = false;
    game::SaveManager* save = nullptr;
    game::UIManager* ui = nullptr;
    game::GameStatManager* stats = nullptr;
    game::GameManager* match = nullptr;
    game::DataContainer* profile = nullptr;
    TutorSpy* tutor = nullptr;
    game::Rate* rate = nullptr;
    game::PrivacyPolicyOnStart* privacy = nullptr;
    eng::AddressOpener::Recorder opened;

private:
    eng::SceneObject* Panel(const char* name, eng::Transform* parent = nullptr) {
        eng::SceneObject* o = world->CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }
    eng::Button* Button(const char* name, eng::Transform* parent) {
        return world->CreateObject(name, parent)->AddComponent<eng::Button>();
    }

    void MakeScene() {
        world->BeginBatch();
        save = world->CreateObject("Save")->AddComponent<game::SaveManager>();
        save->nameProject = PREFIX;
        save->isBanSave = banSave;
        ui = world->CreateObject("UI")->AddComponent<game::UIManager>();
        stats = world->CreateObject("Stats")->AddComponent<game::GameStatManager>();
        world->CreateObject("Events")->AddComponent<game::GameEventManager>();
        match = world->CreateObject("Match")->AddComponent<game::GameManager>();
        match->screens.Set(ui);
        tutor = world->CreateObject("Tutorial")->AddComponent<TutorSpy>();
        match->tutorial.Set(tutor);
        profile = world->CreateObject("Profile")->AddComponent<game::DataContainer>();
        ui->menuPanel = Panel("Menu");
        ui->winPanel = Panel("Win");
        ui->rouletePanel = Panel("Roulette");

        eng::SceneObject* ratePanel = Panel("Rate");
        ui->ratePanel = ratePanel;
        eng::SceneObject* card = world->CreateObject("Card", &ratePanel->transform);
        world->CreateObject("Title", &card->transform);
        eng::SceneObject* row = world->CreateObject("Stars", &card->transform);
        for (int i = 0; i < STARS; ++i) {
            eng::Button* star = Button("Star", &row->transform);
            star->Object().AddComponent<eng::Image>()->SetColor(DIM);
        }
        rate = ratePanel->AddComponent<game::Rate>();
        rate->GameURL = "https://example.org/store";
        rate->offColor = DIM;
        rate->laterButton = Button("Later", &card->transform);

        eng::SceneObject* privacyPanel = world->CreateObject("Privacy");
        privacy = privacyPanel->AddComponent<game::PrivacyPolicyOnStart>();
        privacy->linkPrivacyPolicy = "https://example.org/privacy";
        privacy->buttonPrivacyPolicy = Button("Read", &privacyPanel->transform);
        privacy->buttonAccept = Button("Accept", &privacyPanel->transform);
        world->EndBatch();
        Frames(1);
    }
};

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/FakeAdNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimations.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdNetworkBackground.h"
#include "game/ads/AdsManager.h"
#include "tests/support/WorldFixture.h"

// A scene of the ad network adapter and the ad flow with its five panels (each an animated panel
// with the window's "Show" and "Hide", its parts as children), over a scripted network. Frames
// are 1/64 s, so the adapter's 0.25 s polls fall on whole frames.
class AdsFixture : public testsupport::WorldFixture {
protected:
    static constexpr float POLL_FRAME = 1.0f / 64.0f;

    void SetUp() override {
        WorldFixture::SetUp();
        eng::Time::SetTimeScale(1.0f);
        network = eng::ads::FakeAdNetwork();  // a case of a table starts over with TearDown(); SetUp();
        eng::ads::SetNetwork(&network);
        world->RegisterScene("ads", [this](eng::World& w) { BuildScene(w); });
        world->LoadScene("ads");
    }
    void TearDown() override {
        WorldFixture::TearDown();
        eng::ads::SetNetwork(nullptr);
        eng::Time::SetTimeScale(1.0f);
    }

    virtual void BuildScene(eng::World& w) {
        adapter = w.CreateObject("AdNetworkBackground")->AddComponent<game::AdNetworkBackground>();
        adapter->gameId = "throng-test";
        ads = w.CreateObject("AdsManager")->AddComponent<game::AdsManager>();
        ads->isShowPanelQuestion = true;
        ads->panelQuestionRewardsAds = Panel(w, "Question", {"TextProduct", "TextCharge", "OK", "NO"});
        ads->isShowPanelLoad = true;
        ads->panelLoad = Panel(w, "Load", {"Close"});
        ads->isShowPanelFinish = true;
        ads->panelFinish = Panel(w, "Finish", {});
        ads->isShowPanelNoFinish = true;
        ads->panelNoFinish = Panel(w, "NoFinish", {});
        ads->isShowPanelVideoNoLoaded = true;
        ads->panelVideoNoLoaded = Panel(w, "NoLoaded", {});
    }

    // A hidden panel at rest; its parts sit one level down, inside a card, as the screens lay them.
    static eng::Animator* Panel(eng::World& w, const char* name, std::initializer_list<const char*> parts) {
        eng::SceneObject* panel = w.CreateObject(name);
        panel->AddComponent<eng::RectTransform>();
        auto* animator = panel->AddComponent<eng::Animator>(eng::panel_motion::WindowController());
        eng::SceneObject* card = w.CreateObject("Card", &panel->transform);
        for (const char* part : parts) {
            eng::SceneObject* o = w.CreateObject(part, &card->transform);
            if (std::string(part).rfind("Text", 0) != 0) o->AddComponent<eng::Button>();
        }
        panel->SetActive(false);
        return animator;
    }

    eng::SceneObject& PartOf(const eng::Ref<eng::Animator>& panel, const char* part) const {
        eng::Transform* found = panel->GetTransform().Find(std::string("Card/") + part);
        EXPECT_NE(found, nullptr) << part;
        return found->Object();
    }
    void Tap(const eng::Ref<eng::Animator>& panel, const char* button) {
        PartOf(panel, button).GetComponent<eng::Button>()->onClick.Invoke();
    }
    // Shown: switched on with its "Show" waiting for the animator.
    static bool Shown(const eng::Ref<eng::Animator>& panel) {
        return panel->Object().ActiveSelf() && panel->GetTrigger("Show");
    }
    // On its way out: "Hide" set, or already played.
    static bool Hiding(const eng::Ref<eng::Animator>& panel) {
        return panel->GetTrigger("Hide") || panel->IsInState("Hide");
    }
    void Polls(float seconds) { Seconds(seconds, POLL_FRAME); }

    eng::ads::FakeAdNetwork network;
    game::AdNetworkBackground* adapter = nullptr;
    game::AdsManager* ads = nullptr;
};

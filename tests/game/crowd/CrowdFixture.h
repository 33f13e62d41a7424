#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/InterpolatingNavAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/World.h"
#include "game/control/PlayerMove.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/core/MatchScreens.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/crowd/TeamOptions.h"
#include "game/ui/Instruments.h"
#include "tests/support/FreshStore.h"
#include "tests/support/WorldFixture.h"

// Stands in for the screens: hears the kill notices the rules send.
class KillNoticeRecorder : public eng::Component, public game::IMatchScreens {
public:
    std::function<void(const std::string& killer, const std::string& victim)> onKillNotice;

    void ShowRate() override {}
    void ShowRoulete() override {}
    void ShieldTimerUpdate() override {}
    void UpdateTimerText() override {}
    void HideRouleteButton() override {}
    void ShowDieInformation(const std::string& killer, const std::string& victim, const glm::vec4&) override {
        if (onKillNotice) onKillNotice(killer, victim);
    }
};

// A small match scene built in code: a population manager with its "NpcParent", leaders placed
// by the test (a bot carries an agent and a destination setter, the player's leader the tag
// "Player" and a movement speed), and people made from the manager's template. The store is an
// empty file of the test's own.
class CrowdFixture : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        ASSERT_TRUE(store->Opened());
        eng::Random::InitState(7);
        running = eng::AnimatorController::Builder("people").Bool("Running").State("Idle").Build().Value();
        world->BeginBatch();  // leaders made by the test join before the manager registers them
        stats = world->CreateObject("Stats")->AddComponent<game::GameStatManager>();
        manager = world->CreateObject("Game")->AddComponent<game::GameManager>();
        manager->invulnerbability = false;
        manager->timerMinuts = 10.0f;  // no time-out while a test steps frames
        screens = world->CreateObject("Screens")->AddComponent<KillNoticeRecorder>();
        manager->screens.Set(screens);
        manager->delayedCalls.Set(game::Instruments::Instance());
        npcManagerObject = world->CreateObject("NPCManager");
        world->CreateObject("NpcParent", &npcManagerObject->transform);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        store.reset();
    }

    // Finishes the scene: the manager registers every leader made so far, in creation order.
    game::NPCManager* Build() {
        npc = npcManagerObject->AddComponent<game::NPCManager>();
        npc->zombieAnimator = running;
        npc->neutralAnimator = running;
        npc->personTemplate = [this](eng::SceneObject& o) { PersonParts(o); };
        world->EndBatch();
        return npc;
    }

    void PersonParts(eng::SceneObject& o) {
        o.SetName("Person");
        o.AddComponent<game::NPCComponent>();
        o.AddComponent<eng::Animator>(running);
        o.AddComponent<eng::InterpolatingNavAgent>();
        o.AddComponent<eng::PathRequester>();
        o.AddComponent<eng::DestinationSetter>();
        world->CreateObject("Mesh", &o.transform)->AddComponent<game::SkinnedMeshRenderer>();
    }

    game::Team* Leader(const std::string& nick, bool bot, const glm::vec3& at) {
        eng::SceneObject* o = world->CreateObject(nick);
        o->transform.SetPosition(at);
        eng::SceneObject* table = world->CreateObject("TableSquadSize", &o->transform);
        world->CreateObject("TeamCountText", &table->transform)->AddComponent<game::TextLabel3D>();
        world->CreateObject("Mesh", &o->transform)->AddComponent<game::SkinnedMeshRenderer>();
        if (bot) {
            o->AddComponent<eng::InterpolatingNavAgent>()->speed = 0.0f;  // stands still unless a test moves it
            o->AddComponent<eng::DestinationSetter>();
            o->AddComponent<eng::Animator>(running);
        } else {
            o->SetTag("Player");
            o->AddComponent<game::PlayerMove>()->moveSpeed = 6.0f;
        }
        auto* team = o->AddComponent<game::Team>();
        team->nick = nick;
        team->isBot = bot;
        return team;
    }

    // A neutral person at `at`, registered as the spawn step registers one.
    game::NPCComponent* Neutral(const glm::vec3& at) {
        eng::SceneObject* o = world->Instantiate(npc->personTemplate, at, glm::quat(1, 0, 0, 0),
                                                 &npcManagerObject->transform.Find("NpcParent")->Object().transform);
        auto* person = o->GetComponent<game::NPCComponent>();
        npc->RegisterPerson(person);
        npc->neutralOnScene.emplace_back(person);
        return person;
    }

    // Gives a team `count` new members standing at the leader.
    void Grow(game::Team* team, int count) {
        for (int i = 0; i < count; ++i) team->AddMember(&Neutral(team->GetTransform().Position())->Object());
    }

    // Sets a crowd's spread: its centre `spread` units from its newest slot, then measures.
    void SetSpread(game::Team* team, float spread) {
        team->lastPosition = team->GetTransform().Position();
        team->centerOfSphere = team->lastPosition + glm::vec3(spread, 0.0f, 0.0f);
    }

    void Play(game::enGameType type = game::enGameType::CLASSIC) {
        stats->curGameState = game::enGameState::GAME;
        stats->currentGameType = type;
    }

    // Reseeds so that the next Random::Range(0, count) returns `index`.
    static void SeedFirstDraw(int count, int index) {
        for (uint64_t seed = 1; seed < 10000; ++seed) {
            eng::Random::InitState(seed);
            if (eng::Random::Range(0, count) == index) {
                eng::Random::InitState(seed);
                return;
            }
        }
        FAIL() << "no seed draws " << index << " of " << count;
    }

    std::unique_ptr<testsupport::FreshStore> store;
    eng::AnimatorControllerPtr running;
    game::GameStatManager* stats = nullptr;
    game::GameManager* manager = nullptr;
    KillNoticeRecorder* screens = nullptr;
    eng::SceneObject* npcManagerObject = nullptr;
    game::NPCManager* npc = nullptr;
};

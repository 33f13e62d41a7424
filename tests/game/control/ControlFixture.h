/*
 * Gives each control test a world of its own, with helpers that create objects, run frames and
 * switch the match state.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "game/core/GameStatManager.h"

// A fresh world with the game state set to GAME and the platform axes at rest.
class ControlFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        // The world comes before SetState: GameStatManager is a component on a world object, so a
        // world has to exist when its singleton is asked for.
        world = std::make_unique<eng::World>();
        SetState(game::enGameState::GAME);
        eng::Input::SetAxis("Horizontal", 0.0f);
        eng::Input::SetAxis("Vertical", 0.0f);
    }
    void TearDown() override { world.reset(); }

    void SetState(game::enGameState state) { game::GameStatManager::Instance()->curGameState = state; }
    eng::SceneObject* Make(const char* name, eng::Transform* parent = nullptr) {
        return world->CreateObject(name, parent);
    }
    void Frames(int count = 1, float dt = DT) { world->RunFrames(count, dt); }

    std::unique_ptr<eng::World> world;
};

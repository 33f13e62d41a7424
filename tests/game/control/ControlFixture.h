#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "game/core/GameStatManager.h"
#include "tests/support/WorldFixture.h"

// A fresh world with the game state set to GAME and the platform axes at rest.
class ControlFixture : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SetState(game::enGameState::GAME);
        eng::Input::SetAxis("Horizontal", 0.0f);
        eng::Input::SetAxis("Vertical", 0.0f);
    }

    void SetState(game::enGameState state) { game::GameStatManager::Instance()->curGameState = state; }
    eng::SceneObject* Make(const char* name, eng::Transform* parent = nullptr) {
        return world->CreateObject(name, parent);
    }
};

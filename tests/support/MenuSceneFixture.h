#pragma once
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "game/control/JoysticController.h"
#include "game/scene/MatchScene.h"
#include "tests/support/FreshStore.h"
#include "tests/support/WorldFixture.h"

namespace testsupport {

// The game's own scene from data/, headless and in English, for a returning player (the privacy
// policy accepted, the tutorial passed, today's spin granted): after its first 30 frames it shows
// the menu. Suites that use it define THRONG_DATA_DIR.
class MenuSceneFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        store = std::make_unique<FreshStore>(CurrentTestName());
        store->AsReturningPlayer("Throng");
        game::JoysticController::Instance = nullptr;
        eng::SystemLanguage::SetOverride("en");
        world->AddService<eng::RenderService>(eng::CreateNullRenderer());
        ASSERT_EQ(game::LoadMatchScene(*world, THRONG_DATA_DIR "/city.json").ErrorMessage(), "");
        Frames(30);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        store.reset();
        eng::SystemLanguage::SetOverride(std::nullopt);
    }

    std::unique_ptr<FreshStore> store;
};

}  // namespace testsupport

#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/platform/LocalClock.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/scene/World.h"
#include "game/core/SaveManager.h"

// A fresh world and an empty preference store on a file of the test's own; the store role is
// free again, as at the start of a run.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("throng-core-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(eng::PlatformPreferences().Open(eng::PreferenceStore::PathIn(folder)));
        game::SaveManager::isDeleteObject = false;
        world = std::make_unique<eng::World>();
    }
    void TearDown() override {
        world.reset();
        eng::PlatformPreferences().Close();
        eng::LocalClock::Reset();
        std::filesystem::remove_all(folder);
    }

    eng::PreferenceStore& Store() { return eng::PlatformPreferences(); }

    std::filesystem::path folder;
    std::unique_ptr<eng::World> world;
};

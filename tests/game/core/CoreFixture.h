#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/LocalClock.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/scene/World.h"
#include "tests/support/FreshStore.h"

// A fresh world and an empty preference store on a file of the test's own; the store role is
// free again, as at the start of a run.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        ASSERT_TRUE(store->Opened());
        world = std::make_unique<eng::World>();
    }
    void TearDown() override {
        world.reset();
        store.reset();
        eng::LocalClock::Reset();
    }

    eng::PreferenceStore& Store() { return eng::PlatformPreferences(); }

    std::unique_ptr<testsupport::FreshStore> store;
    std::unique_ptr<eng::World> world;
};

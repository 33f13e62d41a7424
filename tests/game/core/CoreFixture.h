#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/LocalClock.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/scene/World.h"
#include "tests/support/FreshStore.h"
#include "tests/support/WorldFixture.h"

// A fresh world and an empty preference store on a file of the test's own; the store role is
// free again, as at the start of a run.
class CoreFixture : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        ASSERT_TRUE(store->Opened());
    }
    void TearDown() override {
        WorldFixture::TearDown();
        store.reset();
        eng::LocalClock::Reset();
    }

    eng::PreferenceStore& Store() { return eng::PlatformPreferences(); }

    std::unique_ptr<testsupport::FreshStore> store;
};

#pragma once
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prefs_test {

// An open store in a fresh folder; every line the store reports is captured in `reports`.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { Open(); }

    void Open() {
        eng::Status opened = store.Open(eng::PreferenceStore::PathIn(folder.Path()), Capture());
        ASSERT_TRUE(opened) << opened.ErrorMessage();
    }

    // Closes and opens again, so reads come from the file rather than the live connection.
    void Reopen() {
        store.Close();
        Open();
    }

    eng::PrefsErrorReporter Capture() {
        return [this](const std::string& line) { reports.push_back(line); };
    }

    TempFolder folder;
    eng::PreferenceStore store;
    std::vector<std::string> reports;
};

}  // namespace prefs_test

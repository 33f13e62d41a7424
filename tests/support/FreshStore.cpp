/*
 * Gives a test an empty preference store in a temporary folder of its own, and closes and deletes
 * it afterwards.
 */
#include "tests/support/FreshStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/LocalClock.h"
#include "engine/prefs/PlatformPreferences.h"
#include "game/core/SaveManager.h"

namespace testsupport {

FreshStore::FreshStore(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() / ("throng-" + std::to_string(::getpid()) + "-" + name)) {
    // Clears what an earlier run with the same process id and name may have left behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    opened_ = static_cast<bool>(eng::PlatformPreferences().Open(eng::PreferenceStore::PathIn(folder_)));
    // Static, so an earlier test's value would carry over.
    game::SaveManager::isDeleteObject = false;
}

FreshStore::~FreshStore() {
    // Closed first, so the store is not open on a folder that is being deleted.
    eng::PlatformPreferences().Close();
    std::filesystem::remove_all(folder_);
}

void FreshStore::AsReturningPlayer(const std::string& prefix) const {
    eng::PreferenceStore& store = eng::PlatformPreferences();
    for (const auto& [key, value] :
         {std::pair{"PrivacyPolicyOnStart", 1}, {"PassedTutorial", 1}, {"SaveDay", eng::LocalClock::Now().day}})
        EXPECT_TRUE(store.SetInt(prefix + key, value)) << key;
}

// Call it only while a test runs: outside one, GoogleTest returns a null info.
std::string CurrentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised names would make sub-folders
    return name;
}

}  // namespace testsupport

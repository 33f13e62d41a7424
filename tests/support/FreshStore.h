#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// An empty preference store on a folder of the test's own, opened as the platform store, with
// the key store's role free again, as at the start of a run. Closed and removed when it goes.
class FreshStore {
public:
    explicit FreshStore(const std::string& name);
    ~FreshStore();
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;

    bool Opened() const { return opened_; }
    // Stores what a player who has played before has, under the key store's PREFIX: the privacy
    // policy accepted, the tutorial passed and today's roulette granted. A scene made next opens
    // on its menu.
    void AsReturningPlayer(const std::string& prefix) const;
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool opened_ = false;
};

// A name unique to the running test, for FreshStore.
std::string CurrentTestName();

}  // namespace testsupport

#pragma once
#include "engine/platform/Result.h"

#include <filesystem>

namespace eng {

// One process at a time owns a data folder: two games writing one store would overwrite each
// other's counters. The lock is an flock on a file in the folder, so it goes with its process
// however that ends; a killed game never blocks the next start.
class DataFolderLock {
public:
    // The lock file inside the data folder.
    static std::filesystem::path PathIn(const std::filesystem::path& dataFolder);

    // Takes the folder for as long as the lock lives, or says that another process holds it.
    // In a read-only folder the lock file is opened for reading, or, when it was never made, the
    // folder itself is locked.
    static Result<DataFolderLock> Take(const std::filesystem::path& dataFolder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace eng

/*
 * Opens a lock target in the data folder, takes an exclusive flock on it without waiting, and
 * hands the descriptor to a move-only owner. The lock is tied to that descriptor: a move passes it
 * on, and destroying the owner or assigning over it closes it.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

bool ReadOnlyPlace(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

// The file to lock: the lock file, made when missing; in a folder that cannot be written, the
// lock file as it is, or the folder itself when there is none. Never through a symbolic link.
Result<int> OpenLockTarget(const fs::path& folder) {
    const fs::path file = DataFolderLock::PathIn(folder);
    // On a symbolic link O_NOFOLLOW fails with ELOOP, which neither fallback below accepts, so the
    // link gets its own message.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && ReadOnlyPlace(errno)) fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // errno comes from whichever open ran last: a missing lock file in a read-only folder gives
    // EROFS or EACCES first, then ENOENT from the read-only retry, which leads here.
    if (fd < 0 && errno == ENOENT) fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno == ELOOP) return Fail("lock file " + Quoted(file) + " is a symbolic link; remove it");
    return Fail("cannot open the lock file " + Quoted(file) + ": " + std::strerror(errno));
}

}  // namespace

fs::path DataFolderLock::PathIn(const fs::path& dataFolder) {
    return dataFolder / "throng.lock";
}

Result<DataFolderLock> DataFolderLock::Take(const fs::path& dataFolder) {
    Result<int> fd = OpenLockTarget(dataFolder);
    if (!fd) return Fail(fd.ErrorMessage());
    // Owned from here on, so the failure returns below also close the descriptor.
    DataFolderLock lock(*fd);
    int rc = 0;
    do {
        rc = flock(lock.fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return lock;
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for its
    // holder.
    if (errno == EWOULDBLOCK) {
        return Fail("the profile in " + Quoted(dataFolder) + " is in use by another throng process (it holds " +
                    Quoted(PathIn(dataFolder)) + "); close that one first");
    }
    return Fail("cannot lock the data folder " + Quoted(dataFolder) + ": " + std::strerror(errno));
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) {
    // -1 marks the source as empty; otherwise its destructor would close the descriptor and drop
    // the lock under the new owner.
    other.fd_ = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The folder held so far is released before the other one is taken over.
        if (fd_ >= 0) close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace eng

/*
 * Probes whether a path takes writes, and writes a buffer out in full, turning system errors into
 * one-line messages. Both entry points turn a folder away first and share one routine that words a
 * refused open.
 */
#include "engine/platform/WritableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Error Refused(const std::string& path, int error) {
    // ENOENT alone does not say what is missing, so the parent is looked at: for "out/a.png"
    // without "out" the message names that folder, while a bare "a.png" is checked against ".".
    if (error == ENOENT) {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        const std::string folder = parent.empty() ? std::string(".") : parent.string();
        if (!IsFolder(folder)) return Fail(path + ": cannot be written (the folder " + folder + " does not exist)");
    }
    return Fail(path + ": cannot be written (" + std::strerror(error) + ")");
}

}  // namespace

Status CheckWritableFile(const std::string& path) {
    if (IsFolder(path)) return Fail(path + ": a folder, not a file");
    // Non-blocking, so a pipe nobody reads is refused at once instead of waited on.
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    if (errno != ENOENT) return Refused(path, errno);
    // O_EXCL makes this fail if something has appeared at the path since the first open, so the
    // unlink below follows only a creation made here.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Refused(path, errno);
    ::close(fd);
    ::unlink(path.c_str());
    return {};
}

Status WriteWholeFile(const std::string& path, const void* bytes, std::size_t size) {
    if (IsFolder(path)) return Fail(path + ": a folder, not a file");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return Refused(path, errno);
    struct stat info {};
    // Asked while the descriptor is open, so a failed write removes a regular file but not a
    // device or pipe.
    const bool plainFile = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const char* next = static_cast<const char*>(bytes);
    std::size_t left = size;
    int error = 0;
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        // A short write only advances the loop; a result of zero would repeat without progress, so
        // it ends as EIO.
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    // close can report a write error that was held back; an earlier error is kept as the first
    // cause.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    if (plainFile) ::unlink(path.c_str());
    return Fail(path + ": could not be written (" + std::strerror(error) + ")");
}

}  // namespace eng

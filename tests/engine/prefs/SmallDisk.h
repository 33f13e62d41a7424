#pragma once
// Real file-system conditions for the store's tests: a tiny tmpfs that can be filled or made
// read-only, and a read-only bind mount over one file. They need the right to mount (root in the
// test machine); a test calls SkipUnlessMountable() and is skipped, saying why, elsewhere.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace prefs_test {

// The reason mounting is impossible here, or empty when it works.
inline std::string WhyCannotMount(const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    if (mount("tmpfs", scratch.c_str(), "tmpfs", 0, "size=64k") != 0) {
        return std::string("cannot mount a tmpfs (") + std::strerror(errno) + "); these cases need the right to mount";
    }
    umount2(scratch.c_str(), MNT_DETACH);
    return {};
}

#define SKIP_UNLESS_MOUNTABLE(scratch)                                                                  \
    do {                                                                                                \
        if (std::string why = ::prefs_test::WhyCannotMount(scratch); !why.empty()) GTEST_SKIP() << why; \
    } while (false)

// A tmpfs of a few hundred kilobytes over folder, unmounted at scope end.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, int kilobytes) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        options_ = "size=" + std::to_string(kilobytes) + "k";
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, options_.c_str()) == 0;
    }
    ~SmallDisk() {
        for (auto it = binds_.rbegin(); it != binds_.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Folder() const { return folder_; }

    bool SetReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount(nullptr, folder_.c_str(), nullptr, flags, options_.c_str()) == 0;
    }

    // Fills every free byte with one file; Free() gives the room back.
    void Fill() {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    void Free() { std::filesystem::remove(folder_ / "filler"); }

    // Makes file read-only, whoever writes, by binding it onto itself read-only; or, with
    // readOnly false, makes it a mount point that cannot be renamed or removed.
    bool PinFile(const std::filesystem::path& file, bool readOnly) {
        if (mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        binds_.push_back(file);
        return !readOnly || mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    void UnpinFiles() {
        for (auto it = binds_.rbegin(); it != binds_.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
        binds_.clear();
    }

private:
    std::filesystem::path folder_;
    std::string options_;
    std::vector<std::filesystem::path> binds_;
    bool mounted_ = false;
};

}  // namespace prefs_test

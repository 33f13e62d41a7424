/*
 * Moves a store's main file and then its side files to one new base name. The name is checked
 * against all the suffixes before anything moves, and the main file goes first, so if that rename
 * fails everything is still in place.
 */
#include "engine/prefs/SetAside.h"

#include <array>
#include <ctime>
#include <system_error>

namespace eng::prefs {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> SIDE_SUFFIXES = {"-wal", "-shm", "-journal"};

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// symlink_status does not follow links, so a dangling link counts as taken. A leftover side file
// alone also rules the name out.
bool NameTaken(const std::string& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* suffix : SIDE_SUFFIXES) {
        if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
    }
    return false;
}

// A name no earlier set-aside uses: rename() would silently replace an existing file.
std::string FreeName(const fs::path& path) {
    std::string base = path.string() + ".corrupt-" + UtcStamp();
    if (!NameTaken(base)) return base;
    // The stamp counts whole seconds, so a second move within one second gets "-2" and a third
    // "-3".
    for (int n = 2;; ++n) {
        std::string candidate = base + "-" + std::to_string(n);
        if (!NameTaken(candidate)) return candidate;
    }
}

}  // namespace

SetAsideResult SetAside(const fs::path& path) {
    std::string target = FreeName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {{}, "cannot move '" + path.string() + "' to '" + target + "': " + ec.message()};

    for (const char* suffix : SIDE_SUFFIXES) {
        fs::path side = path.string() + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) {
            // The main file has already moved, so its new place is returned along with the error.
            return {target, "cannot move '" + side.string() + "' to '" + target + suffix + "': " + ec.message()};
        }
    }
    return {target, {}};
}

}  // namespace eng::prefs

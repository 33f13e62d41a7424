/*
 * Moves a database file and its side files together to an unused name beside it, leaving the old
 * path free for a new store. If one rename fails, those already done are undone in reverse order
 * and the error is returned.
 */
#include "engine/prefs/SetAside.h"

#include <array>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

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

bool Exists(const fs::path& path) {
    std::error_code ec;
    // Looks at the link itself, not its target, so a dangling symbolic link also counts as a taken
    // name.
    return fs::exists(fs::symlink_status(path, ec));
}

bool NameTaken(const std::string& base) {
    if (Exists(base)) return true;
    for (const char* suffix : SIDE_SUFFIXES) {
        if (Exists(base + suffix)) return true;
    }
    return false;
}

// A name no earlier set-aside uses: rename() would silently replace an existing file.
std::string FreeName(const fs::path& path) {
    std::string base = path.string() + ".corrupt-" + UtcStamp();
    if (!NameTaken(base)) return base;
    // Reached when the stamp, which counts whole seconds, is already in use: the names tried are
    // base-2, base-3 and so on.
    for (int n = 2;; ++n) {
        std::string candidate = base + "-" + std::to_string(n);
        if (!NameTaken(candidate)) return candidate;
    }
}

}  // namespace

Result<fs::path> SetAside(const fs::path& path) {
    const std::string target = FreeName(path);
    // The side files go first: should the main file then fail to move, nothing is left half-moved
    // once they are back.
    std::vector<std::pair<fs::path, fs::path>> moves;
    for (const char* suffix : SIDE_SUFFIXES) {
        fs::path side = path.string() + suffix;
        // Each side file keeps its suffix after the new base name, so SQLite can still match it to
        // the moved database.
        if (Exists(side)) moves.emplace_back(side, target + suffix);
    }
    moves.emplace_back(path, target);

    for (size_t done = 0; done < moves.size(); ++done) {
        std::error_code ec;
        fs::rename(moves[done].first, moves[done].second, ec);
        if (!ec) continue;
        std::string error = "cannot move '" + moves[done].first.string() + "' to '" + moves[done].second.string() +
                            "': " + ec.message();
        // Starts at the move before the failed one: a failure at index 2 undoes 1, then 0, and a
        // failure at index 0 undoes nothing. A rename that cannot be undone is added to the error,
        // and the loop goes on with the rest.
        while (done-- > 0) {
            std::error_code back;
            fs::rename(moves[done].second, moves[done].first, back);
            if (back) error += "; and '" + moves[done].second.string() + "' could not be moved back: " + back.message();
        }
        return Fail(error);
    }
    return fs::path(target);
}

}  // namespace eng::prefs

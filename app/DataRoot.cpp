/*
 * Finds the folder of the game's data and checks it before anyone reads from it. A folder given by
 * the user is final: if it fails the check, the one beside the program is not tried.
 */
#include "app/DataRoot.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

eng::Status HoldsData(const fs::path& folder, const std::string& hint) {
    // With an error_code these queries do not throw; a missing or unreadable path simply counts as
    // not there.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return eng::Fail(folder.string() + " is not a folder" + hint);
    if (!fs::is_regular_file(folder / DATA_ROOT_MARKER, ec))
        return eng::Fail(folder.string() + " holds no " + DATA_ROOT_MARKER + hint);
    return {};
}

}  // namespace

eng::Result<fs::path> FindDataRoot(const std::optional<std::string>& given, const fs::path& program) {
    if (given) {
        const fs::path folder(*given);
        if (eng::Status ok = HoldsData(folder, " (--data-root names the folder of the game's data)"); !ok)
            return eng::Fail("--data-root " + ok.ErrorMessage());
        return folder;
    }
    // Worked out on the text of the path: /usr/local/bin/throng gives /usr/local/share/throng.
    const fs::path folder = (program.parent_path() / ".." / "share" / "throng").lexically_normal();
    if (eng::Status ok = HoldsData(folder, "; the game's data was not found beside the program (give --data-root DIR)");
        !ok)
        return eng::Fail(ok.ErrorMessage());
    return folder;
}

eng::Result<fs::path> RunningProgram() {
    std::error_code ec;
    // Does not depend on the working directory or on how the program was called.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return eng::Fail("cannot tell where the program is (/proc/self/exe: " + ec.message() +
                         "); give --data-root DIR");
    return self;
}

}  // namespace app

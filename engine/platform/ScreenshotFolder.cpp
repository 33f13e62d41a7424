/*
 * Derives the screenshots path from one stored data folder each time it is asked, and touches the
 * disk only when the folder has to be ensured.
 */
#include "engine/platform/ScreenshotFolder.h"

#include <system_error>

namespace eng {

std::filesystem::path& ScreenshotFolder::dataFolder() {
    static std::filesystem::path value;
    return value;
}

void ScreenshotFolder::SetDataFolder(const std::filesystem::path& folder) {
    dataFolder() = folder;
}

std::filesystem::path ScreenshotFolder::Path() {
    // Joining NAME to an empty path would give the relative "screenshots", which resolves against
    // the working directory.
    return dataFolder().empty() ? std::filesystem::path() : dataFolder() / NAME;
}

Result<std::filesystem::path> ScreenshotFolder::Ensure() {
    const std::filesystem::path folder = Path();
    if (folder.empty()) return Fail("no data folder is set, so there is no screenshots folder");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        return Fail("cannot make the screenshots folder " + folder.string() + ": " +
                    (ec ? ec.message() : std::string("a file of that name is in the way")));
    return folder;
}

}  // namespace eng

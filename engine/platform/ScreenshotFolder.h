#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/Result.h"

namespace eng {

// Where the developer's screenshot key writes its pictures: "screenshots" in the game's data
// folder. The program names the data folder once it has resolved it; until then there is none.
class ScreenshotFolder {
public:
    static constexpr const char* NAME = "screenshots";

    static void SetDataFolder(const std::filesystem::path& dataFolder);
    // <data folder>/screenshots, or empty while no data folder is known.
    static std::filesystem::path Path();
    // The folder, created with its parents when missing; fails with the reason when there is no
    // data folder or the folder cannot be made.
    static Result<std::filesystem::path> Ensure();

private:
    static std::filesystem::path& dataFolder();
};

}  // namespace eng

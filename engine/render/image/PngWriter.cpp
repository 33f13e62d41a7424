#include <stb_image_write.h>

#include "engine/render/Renderer.h"

namespace eng {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "PNG " + path + ": image of " + std::to_string(width) + "x" + std::to_string(height) + " has " +
                std::to_string(rgba.size()) + " bytes of pixels";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "PNG " + path + ": could not write the file";
        return false;
    }
    return true;
}

}  // namespace eng

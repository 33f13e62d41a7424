#include <stb_image_write.h>

#include "engine/render/Renderer.h"

namespace eng {

Status WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return Fail("PNG " + path + ": image of " + std::to_string(width) + "x" + std::to_string(height) + " has " +
                    std::to_string(rgba.size()) + " bytes of pixels");
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        return Fail("PNG " + path + ": could not write the file");
    return {};
}

}  // namespace eng

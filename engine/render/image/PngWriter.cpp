/*
 * Encodes an RGBA image as PNG into a memory buffer, then hands the finished bytes to
 * WriteWholeFile, so an encoding failure is reported before the file is touched.
 */
#include <stb_image_write.h>

#include "engine/platform/WritableFile.h"
#include "engine/render/Renderer.h"

namespace eng {

Status WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The sign tests come first so that the casts to size_t see positive numbers. A 2x2 image
    // needs 16 bytes; a larger buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return Fail("PNG " + path + ": image of " + std::to_string(width) + "x" + std::to_string(height) + " has " +
                    std::to_string(rgba.size()) + " bytes of pixels");
    // Encoded in memory and written here: the library's own file writing ignores a full disk.
    std::vector<unsigned char> png;
    // The encoder may deliver its output in several pieces, so each one goes at the end. The
    // lambda captures nothing, as it must convert to a plain function pointer; the vector arrives
    // through the void pointer.
    auto append = [](void* into, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(into)->insert(static_cast<std::vector<unsigned char>*>(into)->end(),
                                                               bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) || png.empty())
        return Fail("PNG " + path + ": could not encode the image");
    if (Status written = WriteWholeFile(path, png.data(), png.size()); !written)
        return Fail("PNG " + written.ErrorMessage());
    return {};
}

}  // namespace eng

/*
 * Checks the pixel buffer, encodes it as a PNG into a string in memory, then passes the finished
 * bytes to one atomic file write, so an encoding failure never touches the disk. Bad sizes, a
 * failed encoding and a FileSystemError each end in a log line and false.
 */
#include "platform/render/PngFile.h"

#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

namespace platform {

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp) {
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("cannot write " + path + ": no pixels");
        return false;
    }
    // Encoded in memory first (PNG rows run from the top down), then written whole or not at all.
    std::string png;
    // The flag is global to stb's writer, so it is set just for this call and put back to 0
    // straight after it.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &png, width, height, 4, rgbaBottomUp.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    if (ok == 0) {
        Log::Error("cannot write " + path + ": the image cannot be encoded");
        return false;
    }
    try {
        LocalFileSystem().WriteAllAtomic(path, png);
    } catch (const FileSystemError& e) {
        Log::Error(std::string("cannot write the screenshot: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace platform

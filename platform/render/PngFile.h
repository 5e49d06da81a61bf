#pragma once
// PNG files of pixels read back from a frame (stb's encoder): screenshots for the program and tests.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes RGBA pixels (rows from the bottom up) to a PNG file, whole or not at all (an atomic write:
// a missing folder, a read-only mount or a full disk leave no file and no partial one); false and an
// error line on failure.
bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp);

}  // namespace platform

#pragma once
// Images for drawing: RGBA, 8 bits per channel, rows stored from the bottom up (the first row is the
// bottom of the image, as OpenGL samples it). Sprites are rectangles of a texture.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/screen/Rect.h"

namespace platform {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
    bool linearFilter = true;
    // Bumped by every change so that the drawing backend uploads again.
    std::uint64_t version = 0;
    void MarkChanged() { ++version; }

    // A texture of one colour.
    static std::shared_ptr<Texture> Solid(const Color& color, int width = 1, int height = 1);
    // Reads a PNG (or another format stb reads); null and an error line when it cannot.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // The RGBA bytes of pixel (x, y), y counted from the bottom.
    const std::uint8_t* Pixel(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

using TexturePtr = std::shared_ptr<Texture>;

struct Sprite {
    TexturePtr texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture, 0..1
    std::string name;
    // Size in pixels of the sprite's part of the texture.
    Vector2 PixelSize() const;
    static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, std::string name = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform

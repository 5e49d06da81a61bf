/*
 * Makes textures from a colour or an image file, both as tightly packed RGBA bytes, and sprites
 * that refer to a texture by shared pointer.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

#include "platform/core/Log.h"

namespace platform {

namespace {
// Clamps before scaling, so 1.2 gives 255 rather than wrapping round; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::shared_ptr<Texture> Texture::Solid(const Color& color, int width, int height) {
    auto t = std::make_shared<Texture>();
    // Sizes below 1 become 1, so there is always at least one pixel.
    t->width = std::max(width, 1);
    t->height = std::max(height, 1);
    t->pixels.resize(static_cast<std::size_t>(t->width) * t->height * 4);
    for (std::size_t i = 0; i < t->pixels.size(); i += 4) {
        t->pixels[i] = ToByte(color.r);
        t->pixels[i + 1] = ToByte(color.g);
        t->pixels[i + 2] = ToByte(color.b);
        t->pixels[i + 3] = ToByte(color.a);
    }
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The flip is a global setting of stb_image, so it is switched on for this load and off again
    // before the result is tested.
    stbi_set_flip_vertically_on_load(1);
    // Asking for 4 channels yields RGBA whatever the file holds; `channels` receives the file's
    // own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load(0);
    if (data == nullptr) {
        Log::Error("cannot read the image " + path + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return t;
}

Vector2 Sprite::PixelSize() const {
    if (!texture)
        return {0.0f, 0.0f};
    // For example, a uv width of 0.25 on a texture 64 pixels wide gives 16.
    return {uv.width * static_cast<float>(texture->width), uv.height * static_cast<float>(texture->height)};
}

std::shared_ptr<Sprite> Sprite::FromTexture(TexturePtr texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->name = std::move(name);
    return s;
}

}  // namespace platform

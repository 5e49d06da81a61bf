#pragma once
// Authored tables from a key to a sprite. A lookup returns the sprite of the first entry whose key
// matches, in authored order, or null.

#include <string>
#include <utility>
#include <vector>

#include "platform/render/Texture.h"

namespace AppScript::Data {

template <class T>
class KeySprites {
public:
    struct SpritesData {
        T key{};
        platform::SpritePtr sprite;
    };

    virtual ~KeySprites() = default;

    std::vector<SpritesData> data;

    platform::SpritePtr Get(const T& key) const {
        for (const SpritesData& entry : data)
            if (KeyEqual(entry.key, key))
                return entry.sprite;
        return nullptr;
    }

protected:
    // `a` is the entry's key, `b` the one asked for.
    virtual bool KeyEqual(const T& a, const T& b) const { return a == b; }
};

class IntSprites : public KeySprites<int> {
public:
    using IntSpriteData = SpritesData;
};

class StringSprites : public KeySprites<std::string> {
public:
    using StringSpriteData = SpritesData;
};

}  // namespace AppScript::Data

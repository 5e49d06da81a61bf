#pragma once
// Text drawn in the world at its object's transform (for example a coin's tier number).

#include <string>

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class TextMesh : public Component {
public:
    TextMesh() = default;
    PLATFORM_COPYABLE_COMPONENT(TextMesh)

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Height of a line in world units.
    float CharacterSize() const { return _size; }
    void SetCharacterSize(float size) { _size = size; }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

private:
    std::string _text;
    float _size = 0.1f;
    Color _color;
};

}  // namespace platform

#pragma once
// Text drawn in the world at its object's transform (for example a coin's tier number).

#include <string>

#include "platform/core/Color.h"
#include "platform/render/TextRasterizer.h"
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
    // Which point of the text sits at the object's position.
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor) { _anchor = anchor; }
    // Pixels per line of the glyph texture: sharper when larger.
    int Resolution() const { return _resolution; }
    void SetResolution(int pixels) { _resolution = pixels; }
    // The glyphs of the current text, rasterised on first use after a change; null for empty text.
    const TexturePtr& GlyphTexture() const {
        if (_cachedText != _text || _cachedResolution != _resolution) {
            _cachedText = _text;
            _cachedResolution = _resolution;
            _cached = TextRasterizer::Render(_text, _resolution);
        }
        return _cached;
    }

protected:
    // Makes its engine's lists of drawn renderers; joins its kind's list, and leaves it.
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _text;
    float _size = 0.1f;
    Color _color;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    int _resolution = 64;
    mutable std::string _cachedText;
    mutable int _cachedResolution = 0;
    mutable TexturePtr _cached;
};

}  // namespace platform

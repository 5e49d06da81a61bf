#pragma once
// A text label: UTF-8 text in one font face that has its glyphs (Latin, kana and kanji), wrapped to
// its rectangle's width and placed by its alignment. Glyphs are rasterised at the canvas's pixel
// scale, so they stay sharp whatever the reference resolution.

#include <string>

#include "platform/render/TextRasterizer.h"
#include "platform/ui/Graphic.h"

namespace platform {

class TextLabel : public Graphic {
public:
    TextLabel() = default;
    PLATFORM_COPYABLE_COMPONENT(TextLabel)

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Line height in canvas units.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    // Breaks lines at the rectangle's width.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // The size of the text in canvas units, as drawn now.
    Vector2 PreferredSize();

    void OnPopulateMesh(VertexHelper& vh) override;
    TexturePtr MainTexture() const override { return _texture; }

private:
    float PixelScale() const;
    void Rasterise();

    std::string _text;
    int _fontSize = 32;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
    // The rasterised text and what it was made from.
    TexturePtr _texture;
    std::string _madeText;
    int _madePixels = 0, _madeWrap = -1;
    TextAnchor _madeAlignment = TextAnchor::MiddleCenter;
    float _madeScale = 1.0f;
};

}  // namespace platform

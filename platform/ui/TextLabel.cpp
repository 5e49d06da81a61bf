/*
 * Renders the text to a texture only when its inputs have changed, then places that texture as one
 * quad inside the rectangle. The texture is made while the mesh is populated, so MainTexture is
 * current only after OnPopulateMesh.
 */
#include "platform/ui/TextLabel.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float TextLabel::PixelScale() const {
    const Canvas* c = GetCanvas();
    float s = c != nullptr ? c->ScaleFactor() : 1.0f;
    // Callers divide by the scale, so zero and negative values are replaced.
    return s > 0.0f ? s : 1.0f;
}

void TextLabel::Rasterise() {
    const float scale = PixelScale();
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * scale)));
    int wrap = 0;
    if (_wrap)
        if (const RectTransform* rt = GetRectTransform())
            wrap = std::max(0, static_cast<int>(rt->GetRect().width * scale));
    // The pixel size is at least 1 and _madePixels starts at 0, so the first call renders. A scale
    // change that rounds to the same pixels and wrap keeps the texture along with its _madeScale.
    if (_madePixels == pixels && _madeText == _text && _madeWrap == wrap && _madeAlignment == _alignment)
        return;
    _texture = TextRasterizer::Render(_text, pixels, wrap, _alignment);
    _madeText = _text;
    _madePixels = pixels;
    _madeWrap = wrap;
    _madeAlignment = _alignment;
    _madeScale = scale;
}

Vector2 TextLabel::PreferredSize() {
    Rasterise();
    if (!_texture)
        return {0.0f, 0.0f};
    return {static_cast<float>(_texture->width) / _madeScale,
            static_cast<float>(_texture->height) / _madeScale};
}

void TextLabel::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    RectTransform* rt = GetRectTransform();
    if (rt == nullptr)
        return;
    Rasterise();
    if (!_texture)
        return;
    Rect r = rt->GetRect();
    Vector2 size{static_cast<float>(_texture->width) / _madeScale,
                 static_cast<float>(_texture->height) / _madeScale};
    int a = static_cast<int>(_alignment);
    // The alignment is read as row * 3 + column: 5 gives column 2 and row 1, so fx is 1 and fy is
    // 0.5.
    float fx = (a % 3) * 0.5f;         // 0 left, 0.5 centre, 1 right
    float fy = 1.0f - (a / 3) * 0.5f;  // 1 upper, 0.5 middle, 0 lower
    Rect quad{r.x + (r.width - size.x) * fx, r.y + (r.height - size.y) * fy, size.x, size.y};
    // Whole pixels keep the glyphs crisp on overlays.
    quad.x = std::round(quad.x * _madeScale) / _madeScale;
    quad.y = std::round(quad.y * _madeScale) / _madeScale;
    vh.AddQuad(quad, Rect{0, 0, 1, 1}, GetColor());
}

}  // namespace platform

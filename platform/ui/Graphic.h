#pragma once
// Graphics: the drawable, hittable parts of the interface (images, text labels, custom shapes).
// A graphic fills a vertex buffer in its rectangle's local space; the draw list transforms it.

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/screen/Rect.h"

namespace platform {

class Canvas;
class RectTransform;

struct UiVertex {
    Vector2 position{0.0f};  // local space of the graphic's rectangle
    Vector2 uv{0.0f};
    Color color;
};

// The vertex buffer a graphic fills.
class VertexHelper {
public:
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }
    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    void AddVert(const UiVertex& v) { _vertices.push_back(v); }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        _indices.insert(_indices.end(), {a, b, c});
    }
    // A rectangle with the uv rectangle mapped onto it.
    void AddQuad(const Rect& rect, const Rect& uv, const Color& color);
    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }

private:
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

class Graphic : public Component {
public:
    Graphic() = default;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // False: pointers pass through this graphic.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on this object or above.
    Canvas* GetCanvas() const;

    // Fills `vh` in local space; the base graphic fills its rectangle with its colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // The texture the vertices sample; null for plain colour.
    virtual TexturePtr MainTexture() const { return nullptr; }
    // Narrows a hit inside the rectangle (local point); every point counts by default.
    virtual bool IsRaycastLocationValid(const Vector2& /*localPoint*/) const { return true; }

private:
    Color _color;
    bool _raycastTarget = true;
};

enum class ImageType { Simple = 0, Filled = 1 };

class Image : public Graphic {
public:
    Image() = default;
    PLATFORM_COPYABLE_COMPONENT(Image)

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    // Keeps the sprite's aspect inside the rectangle (letterboxed, centred).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool keep) { _preserveAspect = keep; }
    // Filled: only the left `FillAmount` (0..1) of the image is drawn (bars, timers).
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    float FillAmount() const { return _fill; }
    void SetFillAmount(float amount) { _fill = Clamp01(amount); }

    void OnPopulateMesh(VertexHelper& vh) override;
    TexturePtr MainTexture() const override { return _sprite ? _sprite->texture : nullptr; }

private:
    SpritePtr _sprite;
    bool _preserveAspect = false;
    ImageType _type = ImageType::Simple;
    float _fill = 1.0f;
};

}  // namespace platform

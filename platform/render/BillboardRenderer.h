#pragma once
// A quad at its object's position that always faces the camera (glints, markers, sprites in the
// world).

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace platform {

class BillboardRenderer : public Component {
public:
    BillboardRenderer() = default;
    PLATFORM_COPYABLE_COMPONENT(BillboardRenderer)

    // Width and height in world units, before the object's scale.
    const Vector2& Size() const { return _size; }
    void SetSize(const Vector2& size) { _size = size; }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // Null draws a plain quad of the colour.
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }

protected:
    // Makes its engine's lists of drawn renderers; joins its kind's list, and leaves it.
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _size{1.0f, 1.0f};
    Color _color;
    SpritePtr _sprite;
};

}  // namespace platform

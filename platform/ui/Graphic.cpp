/*
 * Builds the quads that graphics draw, in the local space of their rectangles, and finds the
 * canvas a graphic belongs to. Each mesh fill clears the buffer first, so without a rectangle
 * transform the mesh stays empty.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void VertexHelper::AddQuad(const Rect& r, const Rect& uv, const Color& color) {
    // Indices are offset by the vertices already present: with 4 in the buffer, the new triangles
    // are 4, 5, 6 and 4, 6, 7.
    auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.push_back({{r.x, r.y}, {uv.x, uv.y}, color});
    _vertices.push_back({{r.x, r.YMax()}, {uv.x, uv.YMax()}, color});
    _vertices.push_back({{r.XMax(), r.YMax()}, {uv.XMax(), uv.YMax()}, color});
    _vertices.push_back({{r.XMax(), r.y}, {uv.XMax(), uv.y}, color});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

RectTransform* Graphic::GetRectTransform() const {
    // Null when the object has a plain transform.
    return dynamic_cast<RectTransform*>(&GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent())
        for (const auto& owned : t->GetGameObject().Components()) {
            auto* c = dynamic_cast<Canvas*>(owned.get());
            if (c != nullptr && c->IsAlive() && c->Enabled())
                return c;
        }
    return nullptr;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (RectTransform* rt = GetRectTransform())
        vh.AddQuad(rt->GetRect(), Rect{0, 0, 1, 1}, _color);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    RectTransform* rt = GetRectTransform();
    if (rt == nullptr)
        return;
    Rect r = rt->GetRect();
    Rect uv = _sprite ? _sprite->uv : Rect{0, 0, 1, 1};
    if (_preserveAspect && _sprite) {
        Vector2 size = _sprite->PixelSize();
        // Guards the divisions below; with a zero size the rectangle is left as it is.
        if (size.x > 0.0f && size.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            float spriteAspect = size.x / size.y, rectAspect = r.width / r.height;
            // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so its height
            // becomes 50 and y moves by 25. A narrower sprite keeps the height and is centred
            // across the width.
            if (spriteAspect > rectAspect) {
                float h = r.width / spriteAspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            } else {
                float w = r.height * spriteAspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            }
        }
    }
    // Applied after the aspect fit, so the fraction is of the visible image. Scaling the uv width
    // equally crops the sprite instead of squeezing it.
    if (_type == ImageType::Filled) {
        r.width *= _fill;
        uv.width *= _fill;
        if (_fill <= 0.0f)
            return;
    }
    vh.AddQuad(r, uv, GetColor());
}

}  // namespace platform

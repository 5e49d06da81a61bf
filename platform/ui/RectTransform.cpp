/*
 * Works out each rectangle from its anchors and keeps the transform's local x and y in step with
 * the result. Setters first fold in outside moves, then change their value, then lay out again.
 * _written is what tells an outside move from the layout's own write, so it must be brought up to
 * date whenever the layout sets the position.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"

namespace platform {

RectTransform* RectTransform::ParentRect() const {
    return dynamic_cast<RectTransform*>(Parent());
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = ParentRect();
    return p != nullptr ? p->GetRect().Size() : Vector2(0.0f);
}

Rect RectTransform::GetRect() const {
    Vector2 size = (_anchorMax - _anchorMin) * ParentSize() + _sizeDelta;
    // The pivot is the origin: a size of 100 by 40 with pivot (0.5, 0.5) starts at (-50, -20).
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LayoutPosition() const {
    const RectTransform* p = ParentRect();
    if (p == nullptr)
        return _anchoredPosition;
    Rect pr = p->GetRect();
    Vector2 reference = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    // With a parent 200 wide starting at -100, anchors 0.25 to 0.75 and pivot 0.5, the reference
    // is 0.5 and x is -100 + 100 + anchoredPosition.
    return pr.Min() + pr.Size() * reference + _anchoredPosition;
}

void RectTransform::AbsorbMoves() {
    Vector2 local(LocalPosition());
    if (local != _written)
        _anchoredPosition += local - _written;
    _written = local;
}

Vector2 RectTransform::AnchoredPosition() const {
    // A direct move of the local position not yet absorbed still counts.
    return _anchoredPosition + (Vector2(LocalPosition()) - _written);
}

void RectTransform::Relayout() {
    Vector2 target = LayoutPosition();
    Vector3 local = LocalPosition();
    if (local.x != target.x || local.y != target.y)
        SetLocalPosition({target.x, target.y, local.z});
    _written = target;
}

void RectTransform::UpdateLayout() {
    AbsorbMoves();
    Relayout();
    // A child that is a plain Transform ends the descent; rectangles below it have no ParentRect.
    for (Transform* child : Children())
        if (auto* r = dynamic_cast<RectTransform*>(child))
            r->UpdateLayout();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    AbsorbMoves();
    _anchorMin = v;
    UpdateLayout();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    AbsorbMoves();
    _anchorMax = v;
    UpdateLayout();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    AbsorbMoves();
    _anchorMin = min;
    _anchorMax = max;
    UpdateLayout();
}

void RectTransform::SetPivot(const Vector2& v) {
    AbsorbMoves();
    _pivot = v;
    UpdateLayout();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    AbsorbMoves();
    _anchoredPosition = v;
    // Children depend on this rectangle's size and pivot, not on its position, so they need no new
    // layout.
    Relayout();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    AbsorbMoves();
    _sizeDelta = v;
    UpdateLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1)
        return;
    Vector2 d = _sizeDelta;
    // In a parent 200 wide with anchors 0 to 0.5, a width of 150 gives 150 - 100 = 50.
    d[axis] = size - (_anchorMax[axis] - _anchorMin[axis]) * ParentSize()[axis];
    SetSizeDelta(d);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.YMax(), 0.0f), Vector3(r.XMax(), r.YMax(), 0.0f),
            Vector3(r.XMax(), r.y, 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    Matrix4x4 m = LocalToWorldMatrix();
    for (Vector3& c : corners)
        c = Vector3(m * Vector4(c, 1.0f));
    return corners;
}

}  // namespace platform

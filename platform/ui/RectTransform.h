#pragma once
// Interface rectangles: transforms of the same tree whose position and size follow their parent's
// rectangle through anchors.
//
// A rectangle's size is (anchorMax - anchorMin) * parentSize + sizeDelta. Its pivot sits at
// anchoredPosition from the anchor reference point: the point of the anchors' area at the pivot's
// fraction. Without a rectangle parent the parent size is zero, so the size is sizeDelta and the
// local position is anchoredPosition. The layout writes the local x and y; moving the local
// position directly shifts anchoredPosition by the same amount. Local z, rotation and scale are the
// transform's own.
//
// Corner order, everywhere: bottom left, top left, top right, bottom right.

#include <array>

#include "platform/scene/Transform.h"
#include "platform/screen/Rect.h"

namespace platform {

class RectTransform : public Transform {
public:
    RectTransform() = default;
    PLATFORM_COPYABLE_COMPONENT(RectTransform)

    const Vector2& AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    // The point that the position and rotation refer to, as a fraction of the rectangle (0..1).
    const Vector2& Pivot() const { return _pivot; }
    void SetPivot(const Vector2& v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    // Size beyond the anchors' area, in the parent's units.
    const Vector2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& v);
    // Sets the width (axis 0) or height (axis 1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own local space (the pivot at the origin).
    Rect GetRect() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The parent as a rectangle, or null.
    RectTransform* ParentRect() const;

    // Brings the local x and y (and every rectangle below) in line with the anchors.
    void UpdateLayout();

private:
    Vector2 ParentSize() const;
    Vector2 LayoutPosition() const;
    void AbsorbMoves();
    void Relayout();
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _written{0.0f};  // the local x and y the layout last wrote
};

}  // namespace platform

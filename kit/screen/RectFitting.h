#pragma once
// Interface rectangles for a 9:16 portrait layout.

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace ScreenFit {
// What the two inner-area components share: after every frame, on the screens it applies to, the
// rectangle is scaled by b = 0.5625 / screen aspect and made taller by its height × (1 − b), so the
// scaled rectangle fills the height of its anchored area in a 9:16 shape. Needs a rectangle stretched
// by its anchors on both axes: the height correction is fed back through the size delta over
// successive frames (on a rectangle that is not stretched the height shrinks away).
class InnerArea : public platform::Component {
public:
    std::string s_rect;  // not used
    float sss = 0.0f;    // not used
    // "{scale}, {height correction}" of the last adjustment; nothing reads it.
    std::string s_size;

protected:
    InnerArea() = default;
    InnerArea(const InnerArea& other);
    void LateUpdate() override;
    // Whether the scaling applies on a screen of this aspect; elsewhere scale 1 and no correction.
    virtual bool ScalesAt(float screenAspect) const = 0;

private:
    platform::Ref<platform::RectTransform> _rect;
};
}  // namespace ScreenFit

// Scales on screens wider than 9:16 only.
class SimpleInnerArea : public ScreenFit::InnerArea {
public:
    SimpleInnerArea() = default;
    PLATFORM_COPYABLE_COMPONENT(SimpleInnerArea)

protected:
    bool ScalesAt(float screenAspect) const override;
};

namespace Lib {
// Scales on every screen: on narrower ones b is above 1 and the correction negative.
class SimpleInnerAreaFixedSize : public ScreenFit::InnerArea {
public:
    SimpleInnerAreaFixedSize() = default;
    PLATFORM_COPYABLE_COMPONENT(SimpleInnerAreaFixedSize)

protected:
    bool ScalesAt(float) const override { return true; }
};
}  // namespace Lib

// Keeps its rectangle at `aspect` (width / height) through its local scale rather than its size, in
// the modes of the interface's aspect fitter; every frame and on RequestUpdate. A division by zero
// gives 0. Does nothing without a rectangle (or, fitting to the parent, without a parent rectangle).
class AspectFitterScale : public platform::Component {
public:
    AspectFitterScale() = default;
    PLATFORM_COPYABLE_COMPONENT(AspectFitterScale)

    platform::AspectMode aspect_mode = platform::AspectMode::None;
    float aspect = 1.0f;

    void RequestUpdate();

protected:
    void Update() override { RequestUpdate(); }
};

// Keeps a layout element's minimum width or height in ratio to its rectangle's other side; acts
// only when the rectangle's size has changed since it last acted (a changed mode or ratio waits for
// that too). Every frame and on RequestUpdate.
class AspectLayoutElementController : public platform::Component {
public:
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2 };

    AspectLayoutElementController() = default;
    AspectLayoutElementController(const AspectLayoutElementController& other);
    PLATFORM_COPYABLE_COMPONENT(AspectLayoutElementController)

    AspectMode aspect_mode = AspectMode::None;
    float aspect = 1.0f;

    void RequestUpdate();

protected:
    void Update() override { RequestUpdate(); }

private:
    platform::Ref<platform::LayoutElement> _layout;
    platform::Ref<platform::RectTransform> _rect;
    platform::Vector2 cacheSize{0.0f};
};

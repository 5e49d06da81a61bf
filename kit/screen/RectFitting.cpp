/*
 * Fits interface rectangles to a ratio by three separate means. The inner areas scale the
 * rectangle and correct its height through the size delta, the scale fitter changes the local
 * scale alone, and the layout controller changes a layout element's minimum size. All work from
 * the rectangle's current size, so the inner area's result feeds its own next frame.
 */
#include "kit/screen/RectFitting.h"

#include <optional>

#include "kit/screen/ScreenAspect.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"

namespace {
// Vectors differ unless their squared distance is below 1e-10.
template <class V>
bool Differs(const V& a, const V& b) {
    const V d = a - b;
    return glm::dot(d, d) >= 1e-10f;
}

float DivideOrZero(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

namespace ScreenFit {

InnerArea::InnerArea(const InnerArea& other)
    : platform::Component(other), s_rect(other.s_rect), sss(other.sss), s_size(other.s_size) {}

void InnerArea::LateUpdate() {
    const std::optional<float> r = CurrentAspect();
    if (!r)
        return;
    if (_rect.IsEmpty())
        _rect = platform::MakeRef(dynamic_cast<platform::RectTransform*>(&GetTransform()));
    platform::RectTransform* rt = _rect.Get();
    if (rt == nullptr)
        return;
    if (!ScalesAt(*r)) {
        // Undoes an earlier adjustment once the screen has a shape to which the scaling does not
        // apply.
        rt->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (Differs(rt->SizeDelta(), platform::Vector2(0.0f)))
            rt->SetSizeDelta({0.0f, 0.0f});
        return;
    }
    const float b = kReferenceAspect / *r;
    const platform::Vector3 scale(b, b, 1.0f);
    if (Differs(rt->LocalScale(), scale))
        rt->SetLocalScale(scale);
    // This height already contains the previous correction, and the loop settles where height × b
    // equals the anchored height. For b = 0.75 and an anchored height of 1000 the correction runs
    // 250, 312.5 and on towards 333.3; 1333.3 × 0.75 is 1000 again.
    const float h = rt->GetRect().height;
    const float c = h - b * h;
    s_size = platform::FormatComposite("{0}, {1}", b, c);
    const platform::Vector2 delta(0.0f, c);
    if (Differs(rt->SizeDelta(), delta))
        rt->SetSizeDelta(delta);
}

}  // namespace ScreenFit

bool SimpleInnerArea::ScalesAt(float screenAspect) const {
    return screenAspect > ScreenFit::kReferenceAspect;
}

void AspectFitterScale::RequestUpdate() {
    auto* rt = dynamic_cast<platform::RectTransform*>(&GetTransform());
    if (rt == nullptr)
        return;
    const platform::Rect rect = rt->GetRect();
    const float w = rect.width;
    const float h = rect.height;
    // Starting from the present scale keeps the axes that the mode does not drive.
    platform::Vector3 scale = rt->LocalScale();
    switch (aspect_mode) {
        case platform::AspectMode::None:
            return;
        case platform::AspectMode::WidthControlsHeight:
            // Measured on unscaled sides: width 200, height 50 and aspect 2 give 200 / 2 / 50 = 2,
            // so the height shows as 100 while scale.x is 1.
            scale.y = DivideOrZero(DivideOrZero(w, aspect), h);
            break;
        case platform::AspectMode::HeightControlsWidth:
            scale.x = DivideOrZero(h * aspect, w);
            break;
        case platform::AspectMode::FitInParent:
        case platform::AspectMode::EnvelopeParent: {
            platform::RectTransform* parent = rt->ParentRect();
            if (parent == nullptr)
                return;
            const platform::Rect outer = parent->GetRect();
            const float fittedWidth = h * aspect;
            // First sx gives the rectangle the wanted ratio at its own height, then m enlarges
            // both axes alike. A 100 × 100 rectangle with aspect 2 in a 400 × 300 parent has sx 2,
            // e 3 and f 2: fitting takes the smaller factor and shows 400 × 200, enveloping the
            // larger and shows 600 × 300.
            const float sx = DivideOrZero(fittedWidth, w);
            const float e = DivideOrZero(outer.height, h);
            const float f = DivideOrZero(outer.width, fittedWidth);
            const bool fit = aspect_mode == platform::AspectMode::FitInParent;
            const float m = fit ? (e < f ? e : f) : (e > f ? e : f);
            scale = {sx * m, m, scale.z};
            break;
        }
    }
    rt->SetLocalScale(scale);
}

// The references and the cached size are left out, so a copy finds its own components and acts on
// its first nonzero size.
AspectLayoutElementController::AspectLayoutElementController(const AspectLayoutElementController& other)
    : platform::Component(other), aspect_mode(other.aspect_mode), aspect(other.aspect) {}

void AspectLayoutElementController::RequestUpdate() {
    if (_layout.IsEmpty())
        _layout = platform::MakeRef(GetGameObject().GetComponent<platform::LayoutElement>());
    if (_rect.IsEmpty())
        _rect = platform::MakeRef(dynamic_cast<platform::RectTransform*>(&GetTransform()));
    platform::LayoutElement* layout = _layout.Get();
    platform::RectTransform* rt = _rect.Get();
    if (layout == nullptr || rt == nullptr)
        return;
    const platform::Vector2 size = rt->GetRect().Size();
    if (!Differs(size, cacheSize))
        return;
    // Stored before the mode is examined, so a size change seen under None is used up as well.
    cacheSize = size;
    switch (aspect_mode) {
        case AspectMode::HeightControlsWidth:
            layout->SetMinWidth(size.y * aspect);
            break;
        case AspectMode::WidthControlsHeight:
            layout->SetMinHeight(DivideOrZero(size.x, aspect));
            break;
        case AspectMode::None:
            break;
    }
}

/*
 * Keeps interface rectangles and one world object clear of the screen edges outside the safe area.
 * The rectangle components act only in a frame where their watcher reports a new screen size; a
 * safe area that changes by itself does not trigger them. SafeSpace measures the strip on one
 * side, and both its own Update and MoveSafeSpace use that measurement. The world object is
 * shifted once, in Start.
 */
#include "kit/screen/SafeArea.h"

#include <stdexcept>

#include "kit/screen/RectTransformUtil.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/screen/Screen.h"

namespace {
platform::Vector2 ScreenSize() {
    return {static_cast<float>(platform::Screen::Width()), static_cast<float>(platform::Screen::Height())};
}

// The component's rectangle when the screen size changed this frame, else null.
platform::RectTransform* RectToUpdate(ScreenFit::ScreenSizeWatcher& screen, platform::Component& component) {
    if (!screen.Changed())
        return nullptr;
    return dynamic_cast<platform::RectTransform*>(&component.GetTransform());
}
}  // namespace

namespace ScreenFit {
bool ScreenSizeWatcher::Changed() {
    const int w = platform::Screen::Width();
    const int h = platform::Screen::Height();
    // A zero size is neither reported nor remembered, which also keeps the callers' divisions by
    // the screen size valid. Each reported change is used up by the call, so a caller that then
    // returns early waits for the next one.
    if ((w == pre_w && h == pre_h) || w == 0 || h == 0)
        return false;
    pre_w = w;
    pre_h = h;
    return true;
}
}  // namespace ScreenFit

platform::Rect SimpleSafeArea::GetSafeArea() {
    return platform::Screen::SafeArea();
}

void SimpleSafeArea::Update() {
    platform::RectTransform* rt = RectToUpdate(_screen, *this);
    if (rt == nullptr)
        return;
    const platform::Rect s = GetSafeArea();
    const platform::Vector2 screen = ScreenSize();
    // Anchors are fractions of the parent, so the parent has to cover the whole screen. On a 2400
    // pixel high screen with a safe area from 60 to 2280 they run from 0.025 to 0.95 vertically.
    rt->SetAnchors(s.Min() / screen, s.Max() / screen);
}

namespace Lib {

platform::Vector2 SafeSpace::GetSize(SafeAreaType safeAreaType) {
    const platform::Rect s = SimpleSafeArea::GetSafeArea();
    const platform::Vector2 screen = ScreenSize();
    switch (safeAreaType) {
        case SafeAreaType::Top:
            // The strip above the safe area, as wide as that area: with the top edge at 2280 of
            // 2400 it is 120 high.
            return {s.width, screen.y - s.YMax()};
        case SafeAreaType::Bottom:
            return {s.width, s.y};
        case SafeAreaType::Left:
            return {s.x, s.height};
        case SafeAreaType::Right:
            return {screen.x - s.XMax(), s.height};
    }
    return {0.0f, 0.0f};
}

platform::Vector2 SafeSpace::GetSizeScale(SafeAreaType safeAreaType) {
    return GetSize(safeAreaType) / ScreenSize();
}

platform::Vector2 SafeSpace::GetSizeScaledByCanvasScale(const platform::CanvasScaler* canvasScaler,
                                                        SafeAreaType safeAreaType) {
    // Without a scaler the screen size cancels the division and the result is in pixels. With a
    // reference height of 1920, a strip of 120 out of 2400 becomes 0.05 × 1920 = 96 units.
    const platform::Vector2 unit =
        canvasScaler != nullptr ? canvasScaler->ReferenceResolution() : ScreenSize();
    return GetSizeScale(safeAreaType) * unit;
}

void SafeSpace::Update() {
    platform::RectTransform* rt = RectToUpdate(_screen, *this);
    if (rt == nullptr)
        return;
    platform::Canvas* root = RectTransformUtil::GetRootCanvas(*rt);
    if (root == nullptr)
        return;
    // Without a scaler on the root the size stays as it is, whereas MoveSafeSpace carries on with
    // pixels.
    if (auto* scaler = root->GetGameObject().GetComponent<platform::CanvasScaler>())
        rt->SetSizeDelta(GetSizeScaledByCanvasScale(scaler, safeAreaType));
}

void MoveSafeSpace::Update() {
    platform::RectTransform* rt = RectToUpdate(_screen, *this);
    if (rt == nullptr)
        return;
    const platform::Vector2 v =
        SafeSpace::GetSizeScaledByCanvasScale(RectTransformUtil::GetRootCanvasScaler(*rt), safeAreaType);
    platform::Vector2 position = rt->AnchoredPosition();
    switch (safeAreaType) {
        case SafeSpace::SafeAreaType::Top:
            // Top and right offsets are negative because they lead inwards from those edges; the
            // other axis keeps its position.
            position.y = -v.y;
            break;
        case SafeSpace::SafeAreaType::Bottom:
            position.y = v.y;
            break;
        case SafeSpace::SafeAreaType::Left:
            position.x = v.x;
            break;
        case SafeSpace::SafeAreaType::Right:
            position.x = -v.x;
            break;
        default:
            throw std::out_of_range("MoveSafeSpace: safeAreaType is not a side");
    }
    rt->SetAnchoredPosition(position);
}

}  // namespace Lib

void WorldSafeTopMove::Start() {
    platform::Transform& t = GetTransform();
    _screenTopWorldPos = t.Position();
    platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (camera == nullptr)
        return;
    const platform::Vector2 screen = ScreenSize();
    // The z difference equals the distance in front of the camera only when the camera looks along
    // the positive world z axis.
    const float depth = _screenTopWorldPos.z - camera->GetTransform().Position().z;
    const platform::Vector3 top = camera->ScreenToWorldPoint({screen.x * 0.5f, screen.y, depth});
    const platform::Vector3 safeTop =
        camera->ScreenToWorldPoint({screen.x * 0.5f, SimpleSafeArea::GetSafeArea().YMax(), depth});
    // Both points lie at the object's depth, so their difference is the height of the top strip in
    // world units there. Subtracting it lowers the object by that much and keeps its offset from
    // the edge.
    t.SetPosition(_screenTopWorldPos - (top - safeTop));
}

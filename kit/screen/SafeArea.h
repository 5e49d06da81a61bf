#pragma once
// Keeping interface rectangles and one world object inside the screen's safe area (the part free of
// notches and rounded corners). Screen pixels, origin bottom left, y up. The rectangle components
// act at their first frame and then only when the screen size changes (not when the safe area alone
// changes); they skip frames of a zero-sized screen.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/screen/Rect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ScreenFit {
// The screen-size check the rectangle components share.
class ScreenSizeWatcher {
public:
    // True when the screen size differs from the last one seen (always at first) and is not zero.
    bool Changed();

private:
    int pre_w = 0;
    int pre_h = 0;
};
}  // namespace ScreenFit

// Anchors its rectangle to the safe area.
class SimpleSafeArea : public platform::Component {
public:
    SimpleSafeArea() = default;
    SimpleSafeArea(const SimpleSafeArea& other) : platform::Component(other) {}
    PLATFORM_COPYABLE_COMPONENT(SimpleSafeArea)

    // The device's safe area in screen pixels: the one source of it for the kit.
    static platform::Rect GetSafeArea();

protected:
    void Update() override;

private:
    ScreenFit::ScreenSizeWatcher _screen;
};

namespace Lib {

// Gives its rectangle the size of the unsafe strip on one side, in the units of the root canvas's
// scaler; without a root canvas with a scaler it leaves the size alone.
class SafeSpace : public platform::Component {
public:
    enum class SafeAreaType { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    SafeSpace() = default;
    SafeSpace(const SafeSpace& other) : platform::Component(other), safeAreaType(other.safeAreaType) {}
    PLATFORM_COPYABLE_COMPONENT(SafeSpace)

    SafeAreaType safeAreaType = SafeAreaType::Top;

    // The unsafe strip of that side in pixels: Top (safe width, height above the safe area), Bottom
    // (safe width, height below), Left (width left of it, safe height), Right likewise; (0, 0) for any
    // other value.
    static platform::Vector2 GetSize(SafeAreaType safeAreaType);
    // GetSize divided by the screen size.
    static platform::Vector2 GetSizeScale(SafeAreaType safeAreaType);
    // GetSizeScale times the scaler's reference resolution, or times the screen size without one.
    static platform::Vector2 GetSizeScaledByCanvasScale(const platform::CanvasScaler* canvasScaler,
                                                        SafeAreaType safeAreaType);

protected:
    void Update() override;

private:
    ScreenFit::ScreenSizeWatcher _screen;
};

// Shifts its rectangle by the unsafe strip on one side (Top down, Bottom up, Left right, Right left),
// in the root canvas scaler's units, or screen pixels without one.
class MoveSafeSpace : public platform::Component {
public:
    MoveSafeSpace() = default;
    MoveSafeSpace(const MoveSafeSpace& other)
        : platform::Component(other), safeAreaType(other.safeAreaType) {}
    PLATFORM_COPYABLE_COMPONENT(MoveSafeSpace)

    SafeSpace::SafeAreaType safeAreaType = SafeSpace::SafeAreaType::Top;

protected:
    // Throws std::out_of_range for a side that is not one of the four.
    void Update() override;

private:
    ScreenFit::ScreenSizeWatcher _screen;
};

}  // namespace Lib

// Once, at its first frame, moves its object down by the height of the unsafe strip at the top,
// measured at the object's depth in front of the main camera. Nothing without a main camera.
class WorldSafeTopMove : public platform::Component {
public:
    WorldSafeTopMove() = default;
    WorldSafeTopMove(const WorldSafeTopMove& other) : platform::Component(other) {}
    PLATFORM_COPYABLE_COMPONENT(WorldSafeTopMove)

protected:
    void Start() override;

private:
    platform::Vector3 _screenTopWorldPos{0.0f};
};
